#!/usr/bin/env python3
"""The frame of a flight stage: what every stage between the worlds holds around its ship and
its run, written as group templates (docs/scene-format.md, "Groups of objects") the way
frames.py writes the on-foot ones, and placed by name.

    MarcoHudVuelo       the fuel bar's place (where the hearts are on foot), the running score,
                        the stardust, the three ring stars' places, the countdown
    MarcoPausaVuelo     the pause button (PausaBonus) and its keys, the black cover
    MarcoPanelesVuelo   the results panel (end, pause, death), "FinEscena" with the stage's
                        results, the settings panel, the interlude hearts
    MarcoVuelo          the four above and MarcoPools, in that order

A stage's scene script writes the ship (tagged "Player") and its camera "CamaraNuko" (follower,
listener, music, high-pass filter) first, so that the frame's behaviours find them when they
wake, then places the frame with flight_scene(), then its run:

    from flight_frame import flight_scene
    write("content/scenes/Interlude1.json", flight_scene("Interlude1", [ship, camera], run))

flight_scene() takes the stage's level slot, planet and build index from the build list
(scripts/build_list.py): the results store the stage under its slot, open the next planet and
the end panel's "next" goes on to the galaxy unless the stage names its `next_index` (the
interludes go on to the arrival after them). The fuel behaviour of the ship belongs on the
frame's "SliderFuel" (fuel_bar() below); the ring stars' controller finds its three star icons
as "EstrellaVuelo1" to "EstrellaVuelo3".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ajustes import placed_settings  # noqa: E402
from common import NO_LEVEL, frame_pause, frame_pools, label, ui  # noqa: E402
from content_writer import write  # noqa: E402
from panels import (BUTTON_Y, CX, LEFT_X, RIGHT_X, TITLE_Y, VALUE_Y, _end_button, _inset, _with_id,  # noqa: E402
                    panel_decor, panel_shell, pause_view)

MENU = 1  # the menu's build index: it opens on the galaxy

# The fields of the pause and of the interlude hearts that point at the panel and its groups.
FLIGHT_PANEL_FIELDS = {"CamaraEstadisticas": "res_panel", "ObjetosPausa": "res_pause", "ObjetosMorir": "res_death",
                       "ObjetosFinal": "res_end"}

# The fuel bar sits where the hearts are on foot.
FUEL_AT, FUEL_SIZE = (292, -46), (300, 28)


def fuel_bar(components=()):
    """The fuel bar "SliderFuel" at the top left, with its can icon and `components` (the fuel
    behaviour). The bar starts full."""
    return {"name": "SliderFuel", "components": [
        {"type": "UiSlider", "anchor": "topLeft", "anchoredPosition": list(FUEL_AT), "size": list(FUEL_SIZE),
         "sortingOrder": 40, "minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
         "trackSprite": "ui_fuel_track", "fillSprite": "ui_fuel_fill", "knobSprite": None},
        *components,
    ], "children": [
        ui("IconoFuel", "ui_icon_fuel", "left", (-30, 0), (48, 48), order=41, extra={"preserveAspect": True}),
    ]}


def flight_hud(fuel=()):
    """The flight HUD in the band at the top: the fuel bar, the stardust right of it, the running
    score (AddScoreBonus on "GuiScore", counted from "Go"), the places of the three ring stars at
    the top right ("EstrellaVuelo1" to 3, small grey stars the rings light), the countdown."""
    stars = [ui(f"EstrellaVuelo{i}", "ui_star_small", "topRight", (-290 + 52 * (i - 1), -48), (44, 44), order=40)
             for i in range(1, 4)]
    for s in stars:
        s["scale"] = [0, 0, 1]
    places = [ui(f"LugarEstrellaVuelo{i}", "ui_star_small_grey", "topRight", (-290 + 52 * (i - 1), -48), (44, 44),
                 order=39) for i in range(1, 4)]
    return [
        fuel_bar(fuel),
        ui("IconoStardust", "ui_icon_stardust", "topLeft", (482, -46), (40, 40), order=40),
        label("GuiStardust", "0", (510, 674), size=30, align="left", order=40),
        label("GuiScore", "Score \n0", (640, 676), size=26, order=40, more=[{"type": "AddScoreBonus"}]),
        *places, *stars,
        # Hidden until the ship's countdown shows it.
        ui("CountDownText", None, "centre", (0, 40), (256, 256), order=80, enabled=False),
    ]


def flight_pause():
    """The pause button with the flight stage's pause, its keys and the black cover."""
    return frame_pause({"type": "PausaBonus", **FLIGHT_PANEL_FIELDS})


def flight_panel(slot, index, next_index=MENU, menu_level=MENU):
    """The panel "CamaraEstadisticas" of the stage at build index `index` (level slot `slot`):
    the end view (the stars of the rings, the stardust, the best score and "NEW RECORD!", the
    menu, a replay and the next scene `next_index`), the pause view (the stardust, the best
    score, resume, menu, sound, settings) and the death view (the stage's stored stars, the menu
    and a replay)."""
    menu = {"NivelACargar": menu_level}
    replay = {"NivelACargar": index, "IsBonus": True}
    nxt = {"NivelACargar": next_index, "IsContinuar": True, "IsBonus": True}
    value = [
        _with_id(label("LabelStardust", " 0", (LEFT_X, VALUE_Y), size=44, order=62), "res_label0"),
        _with_id(label("LabelScore", " 0", (RIGHT_X, VALUE_Y), size=44, order=62,
                       more=[{"type": "RandomizeColorLabel", "enabled": False}]), "res_label1"),
        _with_id(label("LabelStardustPausa", " 0", (LEFT_X, VALUE_Y), size=44, order=62), "res_label2"),
        _with_id(label("LabelScorePausa", " 0", (RIGHT_X, VALUE_Y), size=44, order=62), "res_label3"),
    ]
    record = _with_id(label("NuevoRecord", "NEW RECORD!", (RIGHT_X, VALUE_Y - 44), size=24, order=63,
                            color="#FFF09A"), "res_record")
    record["components"][0]["enabled"] = False
    end_group = {"id": "res_end", "name": "ObjetosFinal", "active": False, "children": [
        label("TituloFin", "STAGE CLEAR!", (CX, TITLE_Y), size=46, order=64),
        *_inset("Fin", "STARDUST", "BEST SCORE", "ui_icon_stardust", "ui_icon_score", value[0], value[1]),
        record,
        _end_button("BotonMenu", "ui_end_menu", -170, 112, menu),
        _end_button("BotonRepetir", "ui_end_replay", 0, 112, replay),
        _end_button("BotonSiguiente", "ui_end_next", 170, 112, nxt, focus={"firstFocus": True}),
    ]}
    # Every view waits switched off: the pause, the death and the end each show their own.
    pause_group = pause_view("STARDUST", "ui_icon_stardust", value[2], value[3], menu, {"IsBonus": True})
    pause_group["active"] = False
    death_group = {"id": "res_death", "name": "ObjetosMorir", "active": False, "children": [
        label("TituloMuerte", "SHIP DOWN!", (CX, TITLE_Y), size=46, order=64),
        label("TextoMuerte", "Mind the lasers", (CX, VALUE_Y + 40), size=30, order=62, color="#B8C2F0"),
        _end_button("BotonMenuMuerte", "ui_end_menu", -120, 112, menu),
        _end_button("BotonRepetirMuerte", "ui_end_replay", 120, 112, replay, focus={"firstFocus": True}),
    ]}
    # The death view's three stars are the panel's own display (AdministrarEstrellas): its star
    # images are the panel's children "Estrella1" to "Estrella3", the results' star places.
    return panel_shell(slot, [*panel_decor(), end_group, pause_group, death_group])


def flight_results(slot, planet):
    """"FinEscena" with the stage's results: rated by the last ring passed, stored under `slot`;
    the empty fuel bar opens planet `planet`."""
    return {"name": "FinEscena", "components": [
        {"type": "EstadisticaBonus", "NivelGuardarDatos": slot, "NivelPlaneta": planet,
         "LabelEstadisticas": ["res_label0", "res_label1", "res_label2", "res_label3"], "NewRecord": "res_record",
         "CamaraEstadisticas": "res_panel", "ObjetosFinal": "res_end", "Corona": "res_corona",
         "Estrella1": "res_estrella1", "Estrella2": "res_estrella2", "Estrella3": "res_estrella3",
         "EstrellaColor": ["res_color1", "res_color2", "res_color3"], "Gema": "res_gema", "GemaColor": "res_gemaColor",
         "SonidoEstrella": "star2"},
    ]}


def flight_panels(slot=NO_LEVEL, index=NO_LEVEL, planet=NO_LEVEL, next_index=NO_LEVEL):
    """The results panel, the results on "FinEscena", the settings panel and the interlude hearts."""
    return [
        flight_panel(slot, index, next_index),
        flight_results(slot, planet),
        placed_settings(),
        {"name": "DibujadorCorazonesInterlude", "components": [
            {"type": "DibujadorCorazonesInterlude", "DieSound": "die", "PrefabMorir": "MuerteNuko",
             "CamaraEstadisticas": "res_panel", "ObjetosMorir": "res_death", "FundidoNegroSprite": "FundidoNegro"},
        ]},
    ]


def flight_overrides(slot, index, planet, next_index=MENU, music=None):
    """What a stage changes in the frame it places: its slot, planet and the build indices its
    end buttons load."""
    overrides = {
        "CamaraEstadisticas": {"set": {"AdministrarEstrellas": {"NivelGuardarDatos": slot}}},
        "FinEscena": {"set": {"EstadisticaBonus": {"NivelGuardarDatos": slot, "NivelPlaneta": planet}}},
    }
    for button, level in (("BotonSiguiente", next_index), ("BotonRepetir", index), ("BotonRepetirMuerte", index)):
        overrides[button] = {"set": {"CargarEscenaBoton": {"NivelACargar": level}}}
    return overrides


def opens_planet(name):
    """The planet a stage opens: the planet of the next level in the build list after it."""
    import build_list
    rows = build_list.entries()
    me = build_list.entry(name)
    for e in rows[me.index + 1:]:
        if e.planet is not None:
            return e.planet
    return me.planet


def placed_frame(slot, index, planet, next_index=MENU, overrides=None):
    """The frame placed for the stage at build index `index` (level slot `slot`, opening planet
    `planet`); `overrides` change more of it by name."""
    return {"template": "MarcoVuelo",
            "overrides": dict(flight_overrides(slot, index, planet, next_index), **(overrides or {}))}


def flight_scene(name, front, objects, next_index=MENU, overrides=None):
    """The flight stage `name`: `front` (the ship and its camera), the frame placed with the
    stage's slot, planet and build indices from the build list, then the run's `objects`."""
    import build_list
    row = build_list.entry(name)
    return {"name": name, "objects": [*front, placed_frame(row.slot, row.index, opens_planet(name), next_index, overrides),
                                      *objects]}


def group(name, comment, objects):
    write(f"content/templates/{name}.json", {"comment": f"{comment} Written by scripts/levels/flight_frame.py.",
                                             "objects": objects})


if __name__ == "__main__":
    group("MarcoHudVuelo", "The flight HUD: fuel, stardust, running score, ring stars, countdown.",
          flight_hud([{"type": "BarraNave", "enabled": False, "ClipFinal": "empty", "ScriptScore": "GuiScore"}]))
    group("MarcoPausaVuelo", "The flight stage's pause button, Escape / Start for it, the black cover.", flight_pause())
    group("MarcoPanelesVuelo", "The results, pause and death panel of a flight stage, its results on FinEscena, the "
                               "settings panel and the interlude hearts; a stage overrides its slot, planet and the "
                               "build indices its end buttons load.", flight_panels())
    group("MarcoVuelo", "The frame of a flight stage, placed after the ship and its camera: a stage overrides its "
                        "slot, planet and build indices by name.",
          [{"template": "MarcoHudVuelo"}, {"template": "MarcoPausaVuelo"}, {"template": "MarcoPools"},
           {"template": "MarcoPanelesVuelo"}])
