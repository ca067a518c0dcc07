#!/usr/bin/env python3
"""Writes content/scenes/MainScene.json, the menu (build index 1).

The menu holds its screens as objects shown one at a time:

- the galaxy map "PantallaGalaxia": one planet per world (rocking slowly), the glow under the
  newest open planet, the last planet only once it is open. The menu opens here: the start
  button's set-up shows the galaxy with the header bar when the menu is created;
- a level list per planet, "PantallaMundo1" to "PantallaMundo4": a button per level of the
  world with its padlock, number, three stars, crown and gem;
- the title screen "PantallaTitulo", one tap of the back button away from the galaxy: the logo,
  the start button, the new-game button with its confirmation, the sound switch;
- the header bar "BarraCabecera" with the screen's name ("LabelCabecera"), the back button
  ("Salir"), the stars earned and the stardust wallet.

Each level's build index and slot come from its row of the build list (scripts/build_list.py);
a level with an intro cutscene has it at the build index just before its own, and its button
names that index and the intro's key.
"""
from parts import backdrop, camera, cover, label, screen, tap_image, twinkles, ui, write_scene
from ajustes import placed_settings  # noqa: E402  (after parts, which finds the level scripts)
from build_list import entry  # noqa: E402
from profile import profile_opener, profile_screen  # noqa: E402
from services import daily_opener, daily_panel, day_check, holders, leaderboard_screen, title_buttons  # noqa: E402
from tienda_menu import back_fields, shop_button, shop_objects  # noqa: E402

CX, CY = 640, 360

# (planet sprite, name, worlds' levels: (scene, intro key, caption))
PLANETS = [
    ("planet_world1", "GREEN HILLS", [
        ("Nivel101", None, None), ("Nivel102", None, None),
        ("Nivel103", "IntroBoss01", "BOSS"), ("Interlude1", None, "FLIGHT")]),
    ("planet_world2", "SUNNY DUNES", [
        ("Nivel201", None, None), ("Nivel202", None, None),
        ("Nivel203", "IntroBoss02", "BOSS"), ("Interlude2", None, "FLIGHT")]),
    ("planet_world3", "ROBOT WORKS", [
        ("Nivel301", None, None), ("Nivel302", None, None),
        ("Nivel303", "IntroBoss03_01", "BOSS"), ("Interlude3", "IntroBoss03_02", "BOSS FLIGHT"),
        ("Nivel304", "IntroBoss03_03", "BOSS")]),
    ("planet_world4", "CRYSTAL NEBULA", [
        ("Nivel401", None, None), ("Nivel402", None, None), ("Nivel403", None, None),
        ("Nivel404", "IntroBoss4", "BOSS")]),
]
# The same with each level's build index and level slot from the build list:
# (planet sprite, name, levels: (scene, build index, level slot, intro key, caption))
WORLDS = [(sprite, name, [(scene, entry(scene).index, entry(scene).slot, intro, caption)
                          for scene, intro, caption in levels]) for sprite, name, levels in PLANETS]

# Planet centres on the galaxy map (from the screen centre, y up) and their size.
PLANET_AT = [(-470, -60), (-160, 90), (160, -60), (470, 90)]
PLANET_SIZE = 250
BUTTON_SIZE = 168
BUTTON_Y = 10


# ---- the galaxy map --------------------------------------------------------------------------------

def route(a, b, n=4):
    """Dots along a gentle arc from the rim of planet a to the rim of planet b."""
    (ax, ay), (bx, by) = a, b
    d = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    ux, uy = (bx - ax) / d, (by - ay) / d
    rim = PLANET_SIZE * 0.42
    dots = []
    for i in range(n):
        t = (i + 0.5) / n
        along = rim + (d - 2 * rim) * t
        bump = 22 * 4 * t * (1 - t)
        x, y = ax + ux * along - uy * bump, ay + uy * along + ux * bump
        dots.append(ui(f"Ruta{i}", "menu_route_dot", "centre", (round(x), round(y)), (24, 24), order=12))
    return dots


def planet(i, sprite, name, list_id):
    x, y = PLANET_AT[i]
    n = i + 1
    lx, ly = CX + x, CY + y - PLANET_SIZE / 2 + 6
    glow = ui(f"Brillo{n}", "menu_planet_glow", "centre", (x, y), (330, 330), order=13, enabled=False,
              more=[{"type": "RotacionPlanetas", "Angulo": 12, "Tiempo": 3.5, "SentidoIzquierda": n % 2 == 0}])
    glow["id"] = f"brillo{n}"
    # A locked planet still shows its name, and says what opens it: the planet before it, named
    # and pictured as the player sees it on this map.
    previous_sprite, previous = (WORLDS[i - 1][0], WORLDS[i - 1][1].title()) if i else (sprite, "")
    button = tap_image(f"Planeta{n}", sprite, "centre", (x, y), (PLANET_SIZE, PLANET_SIZE), order=16,
                       tag="Planeta", button={"firstFocus": i == 0}, more=[
                           {"type": "LoadPlanet", "LabelPlaneta": f"nombre{n}", "Candado": f"candadoPlaneta{n}",
                            "Estrellas": f"pistaIcono{n}", "LabelEstrellas": f"pista{n}", "NivelDatos": i,
                            "coloralpha": "#FFFFFF", "TextoBloqueado": name, "TextoDesbloqueado": name,
                            "CamaraOrigen": "PantallaGalaxia", "CamaraDestino": list_id,
                            "LabelCabecera": "LabelCabecera", "CamaraSalirSiguiente": "Salir"},
                           {"type": "RotacionPlanetas", "Angulo": 14 + 4 * (i % 2), "Tiempo": 6 + i,
                            "SentidoIzquierda": i % 2 == 0}])
    name_label = label(f"NombrePlaneta{n}", name, (lx, ly), size=30, order=20, color="#A9AFD8")
    name_label["id"] = f"nombre{n}"
    lock = ui(f"CandadoPlaneta{n}", "ui_padlock", "centre", (x, y), (84, 84), order=19)
    lock["id"] = f"candadoPlaneta{n}"
    hint_icon = ui(f"PistaIcono{n}", previous_sprite, "centre", (x - 96, y - PLANET_SIZE / 2 - 30), (40, 40),
                   order=19)
    hint_icon["id"] = f"pistaIcono{n}"
    hint = label(f"PistaPlaneta{n}", f"Finish {previous}" if previous else "", (lx + 16, ly - 36), size=20,
                 order=20, color="#C9CFF5")
    hint["id"] = f"pista{n}"
    return [glow, button, lock, name_label, hint_icon, hint]


def galaxy_screen():
    children = [{"name": "BrilloPlanetas", "components": [
        {"type": "ActivarBrilloPlaneta", "BrilloPlaneta": ["brillo1", "brillo2", "brillo3", "brillo4"],
         "TotalPlanet": 0}]}]
    for i in range(3):
        children += route(PLANET_AT[i], PLANET_AT[i + 1])
    for i in range(3):
        children += planet(i, WORLDS[i][0], WORLDS[i][1], f"PantallaMundo{i + 1}")
    # The last planet shows, with its glow, once its entry of "DatosPlaneta" is set.
    children.append({"id": "planetaFinal", "name": "PlanetaFinal", "children": planet(3, WORLDS[3][0], WORLDS[3][1],
                                                                                      "PantallaMundo4")})
    children.append({"id": "controlPlanetaFinal", "name": "ControlPlanetaFinal", "components": [
        {"type": "LoadPlanetFinal", "PlanetaFinal": "planetaFinal", "NivelDatos": 3}]})
    children.append(label("Indicacion", "Tap a planet to choose a level", (CX, 52), size=24, order=20,
                          color="#C9CFF5", more=[{"type": "PingPongUI", "valorInicial": 1, "valorFinal": 0.45,
                                                  "duracionTransicion": 0.9, "tipoMovimiento": "cambiarAlpha"}]))
    children += daily_opener()
    # No "Camara" tag: the menu opens on this screen, so the start-up hiding must leave it on.
    return screen("PantallaGalaxia", children, tag=None)


# ---- the level lists --------------------------------------------------------------------------------

def level_button(scene, index, slot, intro, caption, x, number, notice, opened_by, before, first=False):
    """A level button: its panel, number and padlock, three stars along its bottom edge, the crown
    (top left) and the gem (top right). Stars, crown and gem follow the store. Tapped while locked,
    it shakes, rattles its padlock and writes `opened_by` in the list's `notice` line (or, while the
level `before` it is locked too, the words of the first locked level of the row)."""
    bx, by = CX + x, CY + BUTTON_Y
    ident = f"boton{scene}"
    load = {"type": "LoadScene", "EscenaACargar": index - 1 if intro else index, "NivelDatos": slot,
            "Intro": intro or "Nada", "IsMundo": True, "Corona": f"{ident}Corona", "Candado": f"{ident}Candado",
            "LabelLevel": f"{ident}Numero", "SpriteGema": f"{ident}Gema", "gemaConseguida": "ui_gem",
            "panelNuevoColores": "ui_level_button_done", "FundidoNegro": "cover", "AudioJuego": "camera"}
    locked = {"type": "AvisoBloqueo", "Aviso": notice, "TextoAviso": opened_by, "SonidoCandado": "lock"}
    if before:
        locked["Anterior"] = f"boton{before}"
    stars = {"type": "AdministrarEstrellas", "starGrey": "ui_star_small_grey", "starColor": "ui_star_small",
             "NivelGuardarDatos": slot}
    kids = []
    for i, (sx, sy, s) in enumerate([(-48, 6, 44), (0, -2, 52), (48, 6, 44)], start=1):
        kids.append(ui(f"Estrella{i}", "ui_star_small_grey", "bottom", (sx, sy), (s, s), order=25))
    lock = ui("Candado", "ui_padlock", "centre", (0, 10), (88, 88), order=26)
    lock["id"] = f"{ident}Candado"
    crown = ui("Corona", "ui_crown", "topLeft", (18, -14), (62, 52), order=26, enabled=False)
    crown["id"] = f"{ident}Corona"
    crown["rotation"] = [0, 0, 18]
    gem = ui("Gema", "ui_gem_grey", "topRight", (-20, -20), (46, 46), order=26)
    gem["id"] = f"{ident}Gema"
    num = label("Numero", str(number), (bx, by + 12), size=72, order=26)
    num["id"] = f"{ident}Numero"
    kids += [lock, crown, gem, num]
    if caption:
        kids.append(label("Rotulo", caption, (bx, by - BUTTON_SIZE / 2 - 44), size=22, order=26, color="#FFC93C"))
    o = tap_image(f"Boton{scene}", "ui_level_button", "centre", (x, BUTTON_Y), (BUTTON_SIZE, BUTTON_SIZE),
                  order=22, ident=ident, tag="Nivel", more=[load, locked, stars], children=kids,
                  button={"firstFocus": first})
    return o


def level_list(n, sprite, name, levels):
    count = len(levels)
    gap = 220
    buttons = []
    notice = f"aviso{n}"
    for k, (scene, index, slot, intro, caption) in enumerate(levels):
        x = round((k - (count - 1) / 2) * gap)
        # Each level opens once the one before it is finished: the level to its left, or for the
        # first of a world the whole planet before it.
        opened_by = f"Finish level {k} first" if k else (f"Finish {WORLDS[n - 2][1].title()} first" if n > 1 else "")
        before = levels[k - 1][0] if k else None
        buttons.append(level_button(scene, index, slot, intro, caption, x, k + 1, notice, opened_by, before,
                                    first=k == 0))
    notice_line = label(f"AvisoMundo{n}", "", (CX, 150), size=30, order=30, color="#FFE9A0")
    notice_line["id"] = notice
    children = [
        ui(f"PlanetaDecorado{n}", sprite, "bottomLeft", (110, 100), (400, 400), order=12, color=[1, 1, 1, 0.9],
           more=[{"type": "RotacionPlanetas", "Angulo": 10, "Tiempo": 9, "SentidoIzquierda": True}]),
        label(f"TituloMundo{n}", f"WORLD {n}", (CX, 560), size=28, order=20, color="#C9CFF5"),
        *buttons,
        notice_line,
    ]
    return screen(f"PantallaMundo{n}", children)


# ---- the header bar and the title screen ---------------------------------------------------------------

def header_bar():
    back = {"id": "Salir", "name": "Salir", "components": [
        {"type": "UiButton", "sprite": "ui_back_button", "anchor": "topLeft", "anchoredPosition": [60, -44],
         "size": [78, 78], "sortingOrder": 46, "cancel": True},
        {"type": "ActivarCamara", "LabelCabecera": "LabelCabecera", "CamaraOrigen": "PantallaGalaxia",
         "CamaraDestino": "PantallaTitulo", "CamaraGalaxia": "PantallaGalaxia", "IsMenuPrincipal": True,
         "FundidoNegro": "cover", **back_fields()},
    ]}
    title = label("LabelCabecera", "GALAXY", (CX, 682), size=42, order=46)
    title["id"] = "LabelCabecera"
    return {"id": "BarraCabecera", "name": "BarraCabecera", "components": [
        {"type": "UiImage", "sprite": "ui_header_bar", "anchor": "top", "anchoredPosition": [0, -48],
         "size": [1280, 96], "sortingOrder": 44}],
        "children": [
            title, back,
            ui("IconoEstrellasMenu", "ui_icon_star", "topRight", (-350, -38), (40, 40), order=46),
            label("EstrellasMenu", "0", (958, 680), size=30, align="left", order=46,
                  more=[{"type": "ContadorEstrellas"}]),
            ui("IconoCarteraMenu", "ui_icon_stardust", "topRight", (-196, -38), (40, 40), order=46),
            label("CarteraMenu", "0", (1110, 680), size=30, align="left", order=46,
                  more=[{"type": "ContadorStardust"}]),
            shop_button(),
        ]}


def confirmation():
    """The question before a new game. "Erase" runs the new game (and reloads through the
    loading scene); "Keep" closes the question."""
    yes = {"name": "BotonBorrar", "components": [
        {"type": "UiButton", "sprite": "ui_button_danger", "anchor": "centre", "anchoredPosition": [-150, -96],
         "size": [260, 78], "sortingOrder": 66},
        {"type": "BorrarPlayerPref", "BotonStart": False, "FundidoNegro": "cover", "AudioJuego": "camera",
         "ScriptPlanetaFinal": "controlPlanetaFinal"}]}
    no = {"name": "BotonConservar", "components": [
        {"type": "UiButton", "sprite": "ui_button", "anchor": "centre", "anchoredPosition": [150, -96],
         "size": [260, 78], "sortingOrder": 66, "cancel": True, "firstFocus": True},
        {"type": "ActivarOtrasCamaras", "CamaraOrigen": "confirmacion"}]}
    return {"id": "confirmacion", "name": "Confirmacion", "active": False, "children": [
        ui("VeloConfirmacion", "ui_black", "centre", (0, 0), (1300, 740), order=60, color=[1, 1, 1, 0.55],
           extra={"blocksTaps": True}),
        ui("PanelConfirmacion", "ui_confirm_panel", "centre", (0, 0), (640, 360), order=62),
        label("Pregunta", "Start a new game?", (CX, CY + 46), size=40, order=66),
        label("Aviso", "Every star, crown and open level will be lost.", (CX, CY - 4), size=22, order=66,
              color="#C9CFF5"),
        yes, no,
        label("TextoBorrar", "ERASE", (CX - 150, CY - 92), size=32, order=68),
        label("TextoConservar", "KEEP", (CX + 150, CY - 92), size=32, order=68),
    ]}


def title_screen():
    start = {"name": "BotonStart", "components": [
        {"type": "UiButton", "sprite": "ui_play_button", "anchor": "centre", "anchoredPosition": [0, -96],
         "size": [400, 140], "sortingOrder": 30, "firstFocus": True},
        {"type": "StartedNewGame", "CamaraOrigen": "PantallaTitulo", "CamaraDestino": "PantallaGalaxia",
         "CamaraCabecera": "BarraCabecera", "IsQuit": True, "ScriptBrillo": "BrilloPlanetas",
         "FundidoNegro": "cover"}]}
    children = [
        ui("Logo", "menu_logo", "top", (0, -178), (820, 304), order=20,
           more=[{"type": "RotacionPlanetas", "Angulo": 3, "Tiempo": 2.2, "SentidoIzquierda": True}]),
        label("Lema", "A jet-pack adventure across the galaxy", (CX, 370), size=30, order=22, color="#FFE9A0"),
        # The start button's word breathes (its scale swings, PingPongUI).
        label("TextoStart", "PLAY", (CX + 44, CY - 88), size=52, order=32,
              more=[{"type": "PingPongUI", "valorInicial": 1, "valorFinal": 1.08, "duracionTransicion": 1.4,
                     "tipoMovimiento": "escala"}]),
        ui("BotonNuevaPartida", "ui_newgame_button", "bottomLeft", (200, 72), (320, 96), order=30, kind="UiButton",
           more=[{"type": "ActivarOtrasCamaras", "CamaraDestino": "confirmacion"}]),
        label("TextoNuevaPartida", "NEW GAME", (226, 80), size=32, order=32),
        tap_image("BotonSonido", "ui_sound_on", "bottomRight", (-72, 72), (96, 96), order=30,
                  more=[{"type": "BotonSoundMenu", "sonidoOniconSprite": "ui_sound_on",
                         "sonidoOFFiconSprite": "ui_sound_off"}]),
        tap_image("BotonAjustes", "ui_settings_button", "bottomRight", (-196, 72), (96, 96), order=30,
                  more=[{"type": "ActivarOtrasCamaras", "CamaraOrigen": "PantallaTitulo", "CamaraDestino": "ajustes"},
                        {"type": "ActivarPanelProfiler", "PanelGear": "ajustes", "Activar": True}]),
        profile_opener(),
        *title_buttons(),
        # Quit, as closing the window does.
        ui("BotonSalirJuego", "ui_quit_button", "topRight", (-60, -56), (88, 88), order=30, kind="UiButton",
           more=[{"type": "SalirJuego"}]),
        confirmation(),
        # Last: its set-up shows the galaxy and hides this screen as the menu is made, so the
        # objects after it would wake only when the title is shown.
        start,
    ]
    return screen("PantallaTitulo", children)


objects = [
    # The accumulated-score holder goes first: the start-up check below finds it.
    {"name": "AcumulacionScore", "components": [{"type": "ScoreAcumuladoScript"}]},
    *holders(),
    # The start-up check: a store never used before gets the new-game values; the sound setting.
    {"name": "BorrarPlayerPref", "components": [{"type": "BorrarPlayerPref", "BotonStart": True}]},
    camera("CamaraMenu", music="title"),
    backdrop(),
    twinkles(),
    galaxy_screen(),
    *[level_list(n + 1, *w) for n, w in enumerate(WORLDS)],
    # The shop's screens, opened from the header bar.
    *shop_objects(),
    header_bar(),
    title_screen(),
    # The settings: a screen of its own, opened from the title screen and back to it.
    placed_settings(back_to="PantallaTitulo"),
    # The intros to watch again: a screen of its own, opened from the title screen.
    profile_screen(),
    # The leaderboard: a screen of its own, opened from the title screen.
    leaderboard_screen(),
    # The daily gift: the day check, then its panel waiting off screen.
    day_check(),
    daily_panel(),
    cover(alpha=1),
    {"name": "ActivarCamaraInicial", "components": [{"type": "ActivarCamaraInicial"}]},
    {"name": "IniciarNiveles", "components": [{"type": "IniciarNiveles", "Fundido": True, "FundidoNegro": "cover"}]},
]

write_scene("MainScene", objects, "The menu: the galaxy map, a level list per planet, the title screen, the header bar.")
