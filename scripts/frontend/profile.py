"""The profile screen of the menu: one button per intro cutscene (ActivarIntroPerfil). A watched
intro shows its thumbnail, the panel that reveals its boss, and replays when tapped; one not watched yet shows
the locked plate and a padlock, and ignores taps. Opened from the title screen, back to it with
its back button.

The thumbnail is read from the intro's scene as the repository holds it (the second step of its
ManagerCameraIntro, where the boss shows in its lair after Nuko's approach; the first for an
intro of one panel), so it follows whatever panels the intro is given; an intro still a stand-in
shows a panel of its planet."""
import json
import os

from parts import label, screen, tap_image, ui
from build_list import entry  # noqa: E402  (after parts, which finds the scripts)
from content_writer import source  # noqa: E402

CX, CY = 640, 360
THUMB = (256, 144)  # a panel's 16:9, small
# (intro scene, its picture while it is a stand-in: a panel of its planet (the chase: of the ship), its
# caption)
INTROS = [
    ("IntroBoss01", "story_arrival1_1", "The first boss"),
    ("IntroBoss02", "story_arrival2_1", "The desert boss"),
    ("IntroBoss03_01", "story_arrival3_1", "The robot boss"),
    ("IntroBoss03_02", "story_prologue_4", "Chase through space"),
    ("IntroBoss03_03", "story_arrival3_1", "The final robot"),
    ("IntroBoss04", "story_arrival4_1", "The last boss"),
]


def reveal_panel(scene):
    """The boss's panel of the cutscene `scene`, or None while it is a stand-in (or not written yet)."""
    path = source(f"content/{entry(scene).file}")
    if entry(scene).file.startswith("scenes/provisional/") or not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        objects = json.load(f)["objects"]
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "ManagerCameraIntro" and c.get("spritesEscena"):
                steps = c["spritesEscena"]
                return steps[min(1, len(steps) - 1)]["spriteCutScene"]
    return None


def intro_button(i, scene, picture, caption):
    x, y = -360 + (i % 3) * 360, 110 - (i // 3) * 250
    padlock = ui(f"Candado{scene}", "ui_padlock", "centre", (x + 100, y - 44), (64, 64), order=34)
    padlock["id"] = f"Candado{scene}"
    button = tap_image(f"Intro{scene}", reveal_panel(scene) or picture, "centre", (x, y), THUMB, order=30,
                       button={"firstFocus": i == 0},
                       more=[{"type": "ActivarIntroPerfil", "NombreEscena": scene, "SpriteBloqueado": "ui_story_locked",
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
