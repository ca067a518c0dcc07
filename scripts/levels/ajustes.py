"""The settings panel, the same in the menu (a screen of its own, opened from the title screen)
and in every level (over the pause panel): the music and effects volumes, the window, the
background, comfort, and the fly, fire and pause keys and pad buttons. Its controls are
game/frontend/ControlesAjustes.h; what they store is docs/save-data.md.

    settings_panel("ajustes")            # the panel; frames.py writes it as the group "PanelAjustes"
    placed_settings()                    # a level's, placed: back leaves the pause panel
    placed_settings("PantallaTitulo")    # the menu's: back shows the title

UI positions are logical pixels from the screen's centre, y up; labels take absolute positions."""
from common import label, ui

CX, CY = 640, 360
ORDER = 80  # above a level's pause panel (55 to 68), under the black cover (100)
VEIL = 0.85  # dark enough that the pause panel under the (see-through) settings panel does not show through
LEFT_LABEL_X, LEFT_CONTROL_X = -540, -130
RIGHT_LABEL_X, RIGHT_CONTROL_X = 110, 440
ROWS = [210, 146, 82, 18, -46, -110, -174, -238]


def _text(name, ident, text, at):
    o = label(name, text, (CX + at[0], CY + at[1] - 2), size=24, order=ORDER + 6)
    o["id"] = ident
    return o


def _switch(setting, ident, row, x=LEFT_CONTROL_X):
    at = (x, ROWS[row])
    button = ui(f"Interruptor{setting}", "ui_switch_on", "centre", at, (190, 60), order=ORDER + 4, kind="UiButton",
                more=[{"type": "InterruptorAjuste", "Ajuste": setting, "Texto": f"{ident}_texto"}])
    return [button, _text(f"Texto{setting}", f"{ident}_texto", "", at)]


def _slider(setting, ident, row, first=False):
    at = (LEFT_CONTROL_X - 20, ROWS[row])
    slider = {"name": f"Deslizador{setting}", "components": [
        {"type": "UiSlider", "anchor": "centre", "anchoredPosition": list(at), "size": [220, 26],
         "knobSize": [44, 44], "sortingOrder": ORDER + 4, "minValue": 0, "maxValue": 100, "wholeNumbers": True,
         "value": 100, "keyStep": 10, "onValueChangedMethod": "Cambiar", "firstFocus": first},
        {"type": "DeslizadorAjuste", "Ajuste": setting, "Texto": f"{ident}_texto"}]}
    value = label(f"Valor{setting}", "100%", (CX + 30, CY + at[1] - 2), size=26, order=ORDER + 6)
    value["id"] = f"{ident}_texto"
    return [slider, value]


def _binding(action, pad, row):
    ident = f"tecla{action}{'Mando' if pad else ''}"
    at = (RIGHT_CONTROL_X, ROWS[row])
    button = ui(f"Tecla{action}{'Mando' if pad else ''}", "ui_button", "centre", at, (230, 60), order=ORDER + 4,
                kind="UiButton", more=[{"type": "TeclaAjuste", "Accion": action, "Mando": pad,
                                        "Texto": f"{ident}_texto"}])
    return [button, _text(f"Texto{ident}", f"{ident}_texto", "", at)]


def _caption(name, text, x, row, colour=None):
    return label(name, text, (CX + x, CY + ROWS[row] - 2), size=28, align="left", order=ORDER + 6, color=colour)


def settings_panel(ident, back_to=None):
    """The panel, switched off until a settings button shows it. Its back button (Escape, B)
    hides it again and shows `back_to` when given."""
    back = {"name": "VolverAjustes", "components": [
        {"type": "UiButton", "sprite": "ui_back_button", "anchor": "centre", "anchoredPosition": [-540, 284],
         "size": [78, 78], "sortingOrder": ORDER + 4, "cancel": True},
        dict({"type": "ActivarOtrasCamaras", "CamaraOrigen": ident}, **({"CamaraDestino": back_to} if back_to else {})),
        {"type": "ActivarPanelProfiler", "PanelGear": ident, "Activar": False},
    ]}
    rows = []
    left = [("Music", None), ("Effects", None), ("Fullscreen", "PantallaCompleta"), ("Vsync", "Vsync"),
            ("Frame cap without vsync", "LimiteFps"), ("In the background", "SilencioEnFondo"),
            ("Fewer flashes", "DestellosSuaves"), ("Less screen shake", "TemblorSuave")]
    for row, (text, setting) in enumerate(left):
        rows.append(_caption(f"Rotulo{row}", text, LEFT_LABEL_X, row))
        if setting:
            rows += _switch(setting, f"{ident}_{setting}", row)
    rows += _slider("Musica", f"{ident}_musica", 0, first=True)
    rows += _slider("Efectos", f"{ident}_efectos", 1)
    right = [("KEYBOARD", None, False), ("Fly", "Volar", False), ("Fire", "Disparar", False),
             ("Pause", "Pausa", False), ("GAME CONTROLLER", None, True), ("Fly", "Volar", True),
             ("Fire", "Disparar", True), ("Pause", "Pausa", True)]
    for row, (text, action, pad) in enumerate(right):
        rows.append(_caption(f"RotuloTeclas{row}", text, RIGHT_LABEL_X, row, None if action else "#FFC93C"))
        if action:
            rows += _binding(action, pad, row)
    return {"id": ident, "name": "PanelAjustes", "active": False, "children": [
        ui("VeloAjustes", "ui_black", "centre", (0, 0), (1300, 740), order=ORDER, color=[1, 1, 1, VEIL],
           extra={"blocksTaps": True}),
        ui("MarcoAjustes", "ui_panel", "centre", (0, 0), (1200, 680), order=ORDER + 1),
        label("TituloAjustes", "SETTINGS", (CX, CY + 282), size=46, order=ORDER + 6),
        label("PistaAjustes", "Tap a key's button, then press the key to use", (CX, CY - 306), size=20,
              order=ORDER + 6, color="#C9CFF5"),
        back, *rows,
    ]}


def placed_settings(back_to=None):
    """The group "PanelAjustes" placed; its back button also shows `back_to` when given."""
    placed = {"template": "PanelAjustes"}
    if back_to:
        placed["overrides"] = {"VolverAjustes": {"set": {"ActivarOtrasCamaras": {"CamaraDestino": back_to}}}}
    return placed
