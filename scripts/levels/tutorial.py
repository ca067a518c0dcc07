"""The first tutorial of level 1 (game/tutorial/Tutorial.h): three pages that stop the game when
Nuko reaches them. The first teaches the jet pack and closes on a tap of the left half; the
second teaches firing and closes at any tap; the last closes on the left half (and shows again
next time) or finishes the tutorial for good on the right half. Gone for a player who finished
it. UI positions are logical pixels of the 1280 x 720 screen; labels from the bottom-left, y up."""
from common import label, ui

CLOSE_SOUND = "button"
SHOW_SOUND = "swoosh"
PANEL_Y = 140        # the page's centre above the screen's; its top edge stays below the HUD's 94 pixels
TEXT_X = 722         # the middle between the picture's right edge and the panel's


def _half(name, left, text, sub):
    """The half of the screen a page asks for: a light veil over it and what to do there."""
    x = -320 if left else 320
    cx = 320 if left else 960
    return [ui(f"{name}Mitad", "ui_black", "centre", (x, 0), (640, 720), order=70, color=[1, 1, 1, 0.3]),
            label(f"{name}Toca", text, (cx, 200), size=40, order=74, color="#FFE27A"),
            label(f"{name}Tecla", sub, (cx, 158), size=24, order=74, color="#FFF3DE")]


def _page(n, x, lines, picture, close, tutorial3=False):
    name = f"Tutorial{n}"
    panel_id = f"PanelTutorial{n}"
    # The panel sits under the HUD's band and the lines are centred in the room right of the picture.
    texts = [label(f"{name}Linea{i + 1}", line, (TEXT_X, 530 - 46 * i), size=34 - (7 if i else 0), order=74)
             for i, line in enumerate(lines)]
    body = [ui(f"{name}Fondo", "ui_panel", "centre", (0, PANEL_Y), (900, 250), order=72),
            ui(f"{name}Dibujo", picture, "centre", (-360, PANEL_Y), (150, 150), order=73), *texts]
    button = None
    animar = {"type": "AnimarTutorial", "ClipCerrarMenu": CLOSE_SOUND}
    if close == "any":
        animar["GUI2"] = True
        body += [label(f"{name}Sigue", "Tap anywhere to go on", (640, 200), size=30, order=74, color="#FFE27A")]
    else:
        button = {"name": f"Continuar{n}", "active": False,
                  "components": [{"type": "ContinuarTutorial", "GuiTutorial": panel_id, "ClipCerrarMenu": CLOSE_SOUND,
                                  "IsTutorial3": tutorial3}],
                  "children": close}
        animar["BotonContinuar"] = f"Continuar{n}"
        body.append(button)
    panel = {"id": panel_id, "name": panel_id, "active": False, "components": [animar], "children": body}
    trigger = {"name": f"TriggerTutorial{n}", "position": [x, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1, 60], "isTrigger": True},
        {"type": "TriggerTutorial", "GuiTutorial": panel_id, "ClipDesplazar": SHOW_SOUND}]}
    return [trigger, panel]


def tutorial():
    """The tutorial's root with its triggers and pages."""
    pages = (
        _page(1, 22, ["Nuko runs on his own.", "HOLD the left half of the screen to fly with the jet pack."],
              "nuko_fly_1", _half("Tutorial1", True, "TAP HERE", "or press Space")) +
        _page(2, 60, ["Robots ahead!", "TAP the right half of the screen to fire: one shot a tap (F or J)."],
              "weapon_hand_pistol", "any") +
        _page(3, 100, ["Grab the stardust, keep clear of spikes.", "Ready to fly on your own?"],
              "stardust", _half("Tutorial3", False, "READY", "right half, or F") +
              [label("Tutorial3Otra", "Tap the left half (Space) to see these tips again next time", (640, 100),
                     size=24, order=74, color="#FFF3DE")], tutorial3=True)
    )
    return {"name": "Tutorial", "components": [{"type": "Tutorial"}], "children": pages}
