"""The level's results panel, its pause button and the results behaviour on "FinEscena".

One panel, "CamaraEstadisticas", serves the three moments a level stops: the level end (its
stars, crown and gem are awarded, the end buttons shown), the pause (the stored rating, the
resume button) and Nuko's death (the revive offer). Three groups on it are switched by the
behaviours: "ObjetosFin", "ObjetosPausa" and "ObjetosResucitar". The panel waits off screen to
the right and slides in (AnimarMenu on real time).

    from panels import results_panel, results_components, pause_button, PANEL_FIELDS

    results_panel(slot=0, level=4, next_level=5)   # the panel object, before "DibujadorCorazones"
    results_components(slot=0)                     # the components of "FinEscena"
    pause_button()                                 # the HUD's "Pause" object
    PANEL_FIELDS                                   # DibujadorCorazones' panel fields

The panel's objects carry ids starting with "res_", so that the results behaviour and the
buttons can name them whatever else the level holds.
"""
from common import label, ui

PANEL = "CamaraEstadisticas"
GROUP_END = "ObjetosFin"
GROUP_PAUSE = "ObjetosPausa"
GROUP_REVIVE = "ObjetosResucitar"
OFF_SCREEN_X = 1400

# The fields of DibujadorCorazones (and of PausaNuko) that point at the panel and its groups.
PANEL_FIELDS = {"CamaraEstadisticas": "res_panel", "ObjetosResucitar": "res_revive", "ObjetosPausa": "res_pause",
                "ObjetosFin": "res_end"}

# A boss level rates the time left where an on-foot level counts the stardust.
BOSS_CAPTION, BOSS_ICON = "TIME LEFT", "ui_icon_time"

# Where things sit, in logical pixels from the screen centre (y up); text labels take absolute
# positions from the bottom-left, as the HUD's do.
CX, CY = 640, 360
STAR_PLACES = [(-160, 98, 108), (0, 122, 132), (160, 98, 108)]
GEM_AT, GEM_SIZE = (282, 128), 90
CROWN_AT = (-282, 128)
TITLE_Y = 612
CAPTION_Y, VALUE_Y = 340, 268
LEFT_X, RIGHT_X = 480, 800
BUTTON_Y = -232


def tap_image(name, sprite, anchor="centre", at=(0, 0), size=(100, 100), order=20, ident=None, more=(),
              children=(), position=None, rotation=None, active=True, tag=None, enabled=True, button=None):
    """An image that takes taps: the image itself (what the behaviours tint or swap) and a button
    over it that shows nothing until pressed, then darkens the same picture. `button` adds fields
    to that button (its keyboard focus: "firstFocus", "cancel")."""
    o = ui(name, sprite, anchor, at, size, order=order, enabled=enabled, position=position, children=children,
           active=active,
           more=[dict({"type": "UiButton", "sprite": sprite, "anchor": anchor, "anchoredPosition": list(at),
                       "size": list(size), "sortingOrder": order + 1, "normalColor": [1, 1, 1, 0],
                       "pressedColor": [0.17, 0.11, 0.24, 0.35], "preserveAspect": True}, **(button or {}))]
           + list(more))
    if ident:
        o["id"] = ident
    if rotation is not None:
        o["rotation"] = [0, 0, rotation]
    if tag:
        o["tag"] = tag
    return o


def _with_id(o, ident):
    o["id"] = ident
    return o


def _inset(prefix, left_caption, right_caption, left_icon, right_icon, left_value, right_value):
    """The two figures in the panel's dark inset: a caption with its icon above each value."""
    return [
        ui(f"{prefix}IconoIzq", left_icon, "centre", (LEFT_X - CX - 92, CAPTION_Y - CY), (40, 40), order=62),
        label(f"{prefix}TituloIzq", left_caption, (LEFT_X + 14, CAPTION_Y), size=22, order=62, color="#B8C2F0"),
        ui(f"{prefix}IconoDer", right_icon, "centre", (RIGHT_X - CX - 100, CAPTION_Y - CY), (40, 40), order=62),
        label(f"{prefix}TituloDer", right_caption, (RIGHT_X + 14, CAPTION_Y), size=22, order=62, color="#B8C2F0"),
        left_value,
        right_value,
    ]


def _end_button(name, sprite, x, size, fields, order=62, focus=None):
    return ui(name, sprite, "centre", (x, BUTTON_Y), (size, size), order=order, kind="UiButton", extra=focus,
              more=[dict({"type": "CargarEscenaBoton"}, **fields)])


def results_panel(slot, level, next_level, menu_level=1, is_boss=False, next_button=None, replay_button=None,
                  menu_button=None):
    """The panel "CamaraEstadisticas" of the level at build index `level` (level slot `slot`).

    The end buttons load `next_level`, `level` again and `menu_level` (the menu); each
    `*_button` dict adds or overrides CargarEscenaBoton fields of that button (for instance
    {"NivelACargar": 6, "NextBoss": True, "Intro": "IntroBoss01"} for a next level that opens
    with its cutscene). The next level continues the run, so it keeps the accumulated score."""
    nxt = dict({"NivelACargar": next_level, "IsContinuar": True}, **(next_button or {}))
    replay = dict({"NivelACargar": level}, **(replay_button or {}))
    menu = dict({"NivelACargar": menu_level}, **(menu_button or {}))
    first_caption = BOSS_CAPTION if is_boss else "STARDUST"
    first_icon = BOSS_ICON if is_boss else "ui_icon_stardust"

    decor = panel_decor()

    # The four figures: [0] and [1] in the end view, [2] and [3] in the pause view. Label [1]
    # blinks in random colours when the run beats the best score.
    value = [
        _with_id(label("LabelStardust", " 0/50", (LEFT_X, VALUE_Y), size=44, order=62), "res_label0"),
        _with_id(label("LabelScore", "0", (RIGHT_X, VALUE_Y), size=44, order=62,
                       more=[{"type": "RandomizeColorLabel", "enabled": False}]), "res_label1"),
        _with_id(label("LabelStardustPausa", " 0/50", (LEFT_X, VALUE_Y), size=44, order=62), "res_label2"),
        _with_id(label("LabelScorePausa", "0", (RIGHT_X, VALUE_Y), size=44, order=62), "res_label3"),
    ]

    end_group = {"id": "res_end", "name": GROUP_END, "children": [
        label("TituloFin", "STAGE CLEAR!", (CX, TITLE_Y), size=46, order=64),
        *_inset("Fin", first_caption, "BEST SCORE", first_icon, "ui_icon_score", value[0], value[1]),
        _end_button("BotonMenu", "ui_end_menu", -170, 112, menu),
        _end_button("BotonRepetir", "ui_end_replay", 0, 112, replay),
        _end_button("BotonSiguiente", "ui_end_next", 170, 112, nxt, focus={"firstFocus": True}),
    ]}

    pause_group = pause_view(first_caption, first_icon, value[2], value[3], menu)

    # The revive offer: the button's grandparent is the whole offer, which a paid revive hides.
    revive_button = {"name": "BotonRenacer", "components": [
        {"type": "UiButton", "sprite": "ui_revive_button", "anchor": "centre", "anchoredPosition": [0, BUTTON_Y + 12],
         "size": [320, 96], "sortingOrder": 62, "firstFocus": True},
        {"type": "BotonRenacer", "LabelStardust": "res_precio"},
    ]}
    # The offer waits switched off: only a death shows it (a pause or the level end leave it so).
    revive_group = {"id": "res_revive", "name": GROUP_REVIVE, "active": False, "children": [
        label("TituloMuerte", "OH NO!", (CX, TITLE_Y), size=46, order=64),
        *_inset("Muerte", "WALLET", "BEST SCORE", "ui_icon_stardust", "ui_icon_score",
                label("Cartera", "0", (LEFT_X, VALUE_Y), size=44, order=62, more=[{"type": "ContadorStardust"}]),
                label("LabelBestScore", "0", (RIGHT_X, VALUE_Y), size=44, order=62,
                      more=[{"type": "GuiHighScore"}])),
        {"name": "SoporteBoton", "children": [revive_button]},
        label("TextoRenacer", "Revive", (CX + 40, CY + BUTTON_Y + 34), size=32, order=64),
        _with_id(label("PrecioRenacer", "50", (CX + 40, CY + BUTTON_Y + 2), size=22, order=64,
                       color="#FFF09A"), "res_precio"),
        ui("IconoPrecio", "ui_icon_stardust", "centre", (14, BUTTON_Y + 2), (28, 28), order=64),
        _end_button("BotonMenuMuerte", "ui_end_menu", -300, 92, menu),
        _end_button("BotonRepetirMuerte", "ui_end_replay", 300, 92, replay),
    ]}

    return panel_shell(slot, [*decor, end_group, pause_group, revive_group])


def panel_decor():
    """The panel's grey star places and gem place, the coloured stars and gem that grow over them
    (they wait at scale 0) and the crown, with the ids the results behaviours name."""
    places, coloured = [], []
    for i, (dx, dy, s) in enumerate(STAR_PLACES, start=1):
        places.append(_with_id(ui(f"Estrella{i}", "ui_star_big_grey", "centre", (0, 0), (s, s), order=58,
                                  position=(dx, dy, 0)), f"res_estrella{i}"))
        c = _with_id(ui(f"EstrellaColor{i}", "ui_star_big", "centre", (0, 0), (s, s), order=59,
                        position=(dx, dy, 0)), f"res_color{i}")
        c["scale"] = [0, 0, 1]
        coloured.append(c)
    gem_place = _with_id(ui("Gema", "ui_gem_grey", "centre", (0, 0), (GEM_SIZE, GEM_SIZE), order=58,
                            position=(GEM_AT[0], GEM_AT[1], 0)), "res_gema")
    gem = _with_id(ui("GemaColor", "ui_gem", "centre", (0, 0), (GEM_SIZE / 1.5, GEM_SIZE / 1.5), order=59,
                      position=(GEM_AT[0], GEM_AT[1], 0)), "res_gemaColor")
    gem["scale"] = [0, 0, 1]
    crown = _with_id(ui("CoronaPanel", "ui_crown", "centre", CROWN_AT, (96, 80), order=60, enabled=False), "res_corona")
    crown["rotation"] = [0, 0, 14]
    return [*places, *coloured, gem_place, gem, crown]


def pause_view(caption, icon, value, score, menu, resume_fields=None):
    """The pause group "ObjetosPausa": the title, the figures `value` and `score` under `caption`
    and the best score, the menu button (CargarEscenaBoton fields `menu`), resume (its Resume
    fields `resume_fields` added), sound and settings."""
    resume = {"id": "res_resume", "name": "BotonResume", "components": [
        {"type": "UiButton", "sprite": "ui_resume_button", "anchor": "centre", "anchoredPosition": [0, BUTTON_Y + 4],
         "size": [128, 128], "sortingOrder": 62, "firstFocus": True},
        dict({"type": "Resume", "ScriptMenu": ["res_panel"]}, **(resume_fields or {})),
    ]}
    return {"id": "res_pause", "name": GROUP_PAUSE, "children": [
        label("TituloPausa", "PAUSED", (CX, TITLE_Y), size=46, order=64),
        *_inset("Pausa", caption, "BEST SCORE", icon, "ui_icon_score", value, score),
        _end_button("BotonMenuPausa", "ui_end_menu", -170, 112, menu),
        resume,
        tap_image("BotonSonidoPausa", "ui_sound_on", "centre", (170, BUTTON_Y), (104, 104), order=62,
                  more=[{"type": "BotonSoundMenu", "sonidoOniconSprite": "ui_sound_on",
                         "sonidoOFFiconSprite": "ui_sound_off"}]),
        # The settings panel over the pause panel (the frame places it, as "ajustes").
        tap_image("BotonAjustesPausa", "ui_settings_button", "centre", (300, BUTTON_Y), (88, 88), order=62,
                  more=[{"type": "ActivarOtrasCamaras", "CamaraDestino": "ajustes"},
                        {"type": "ActivarPanelProfiler", "PanelGear": "ajustes", "Activar": True}]),
    ]}


def panel_shell(slot, children):
    """The panel object "CamaraEstadisticas" holding `children` over its veil and frame: it waits
    off screen to the right and slides in; its three-star display shows level slot `slot`."""
    return {
        "id": "res_panel",
        "name": PANEL,
        "position": [OFF_SCREEN_X, 0, 0],
        "comment": "Results, pause and death panel: waits off screen to the right and slides in (real time).",
        "components": [
            {"type": "AnimarMenu", "PosX": 0, "PosXVuelta": OFF_SCREEN_X, "ScriptResume": "res_resume"},
            {"type": "AdministrarEstrellas", "starGrey": "ui_star_big_grey", "starColor": "ui_star_big",
             "NivelGuardarDatos": slot},
        ],
        "children": [
            ui("Velo", "ui_black", "centre", (0, 0), (1300, 740), order=55, color=[1, 1, 1, 0.5],
               extra={"blocksTaps": True}, more=[{"type": "VeloPanel"}]),
            ui("Marco", "ui_results_panel", "centre", (0, 0), (760, 600), order=56),
            *children,
        ],
    }


def results_components(slot, is_boss=False):
    """The components of "FinEscena": the trigger volume the level ends in and the results
    behaviour that fills the panel of results_panel()."""
    return [
        {"type": "BoxCollider", "size": [1, 40], "isTrigger": True},
        {"type": "Estadisticas", "NivelGuardarDatos": slot, "IsBoss": is_boss, "NumStartdustTotal": 50,
         "LabelEstadisticas": ["res_label0", "res_label1", "res_label2", "res_label3"],
         "CamaraEstadisticas": "res_panel", "ObjetosPausa": "res_pause", "ObjetosFin": "res_end",
         "Corona": "res_corona", "Estrella1": "res_estrella1", "Estrella2": "res_estrella2",
         "Estrella3": "res_estrella3", "EstrellaColor": ["res_color1", "res_color2", "res_color3"],
         "Gema": "res_gema", "GemaColor": "res_gemaColor", "SonidoEstrella": "star2"},
    ]


def pause_button(behaviour=None):
    """The HUD's pause button "Pause": hidden until "Go" (the player controller shows it), hidden
    again while Nuko is dead. A tap pauses the level (`behaviour`, the pause's component:
    PausaNuko on foot). Keys never focus it (Space would pause the level it flies in): Escape and
    a pad's Start or B work it."""
    return {"name": "Pause", "components": [
        {"type": "UiButton", "enabled": False, "sprite": "ui_pause", "anchor": "topRight",
         "anchoredPosition": [-56, -52], "size": [80, 80], "sortingOrder": 40, "navigable": False},
        behaviour or {"type": "PausaNuko", **PANEL_FIELDS},
    ]}


def boss_overrides():
    """What a boss level's frame changes in the on-foot one (as overrides of the frame's objects
    by name): the end and pause views show the time left, and the hearts hub knows a boss fight."""
    out = {}
    for view in ("Fin", "Pausa"):
        out[f"{view}TituloIzq"] = {"set": {"TextLabel": {"text": BOSS_CAPTION}}}
        out[f"{view}IconoIzq"] = {"set": {"UiImage": {"sprite": BOSS_ICON}}}
    out["DibujadorCorazones"] = {"set": {"DibujadorCorazones": {"IsBoss": True}}}
    return out
