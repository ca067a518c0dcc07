"""The profile screen of the menu: one button per intro cutscene (ActivarIntroPerfil). A watched
intro shows its picture and replays when tapped; one not watched yet shows the locked plate and
a padlock, and ignores taps. Opened from the title screen, back to it with its back button."""
from parts import label, screen, tap_image, ui

CX, CY = 640, 360
# (intro scene, its picture, its caption)
INTROS = [
    ("IntroBoss01", "planet_world1", "The first boss"),
    ("IntroBoss02", "planet_world2", "The desert boss"),
    ("IntroBoss03_01", "planet_world3", "The robot boss"),
    ("IntroBoss03_02", "menu_planet_glow", "Chase through space"),
    ("IntroBoss03_03", "planet_world3", "The final robot"),
    ("IntroBoss04", "planet_world4", "The last boss"),
]


def intro_button(i, scene, picture, caption):
    x, y = -360 + (i % 3) * 360, 110 - (i // 3) * 250
    padlock = ui(f"Candado{scene}", "ui_padlock", "centre", (x + 70, y - 40), (64, 64), order=34)
    padlock["id"] = f"Candado{scene}"
    button = tap_image(f"Intro{scene}", picture, "centre", (x, y), (180, 180), order=30,
                       button={"firstFocus": i == 0},
                       more=[{"type": "ActivarIntroPerfil", "NombreEscena": scene, "SpriteBloqueado": "ui_gem_grey",
                              "SpriteCandado": f"Candado{scene}", "FundidoNegro": "cover", "AudioJuego": "camera"}])
    return [button, padlock, label(f"Texto{scene}", caption, (CX + x, CY + y - 118), size=26, order=34)]


def profile_screen(back_to="PantallaTitulo"):
    children = [ui("PanelPerfil", "ui_panel", "centre", (0, -10), (1180, 620), order=20),
                label("TituloPerfil", "STORY", (CX, 640), size=44, order=34),
                label("AyudaPerfil", "Watch again the intros you have seen", (CX, 596), size=24, order=34,
                      color="#FFE9A0")]
    for i, intro in enumerate(INTROS):
        children += intro_button(i, *intro)
    back = {"name": "VolverPerfil", "components": [
        {"type": "UiButton", "sprite": "ui_back_button", "anchor": "topLeft", "anchoredPosition": [80, -70],
         "size": [78, 78], "sortingOrder": 36, "cancel": True},
        {"type": "ActivarOtrasCamaras", "CamaraOrigen": "perfil", "CamaraDestino": back_to}]}
    children.append(back)
    return screen("perfil", children, active=False)


def profile_opener():
    """The title screen's button that opens the profile screen."""
    return tap_image("BotonPerfil", "ui_profile_button", "bottomRight", (-320, 72), (96, 96), order=30,
                     more=[{"type": "ActivarOtrasCamaras", "CamaraOrigen": "PantallaTitulo", "CamaraDestino": "perfil"}])
