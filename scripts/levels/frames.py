#!/usr/bin/env python3
"""Writes the frame templates: the groups of objects every level of a kind holds around its run,
placed by name (docs/scene-format.md, "Groups of objects"). The pieces come from common.py, the
level scripts place the frames and override what is their own (common.frame_overrides).

    MarcoHud        the HUD: hearts, stardust, score, stars, ammunition, weapon notice, countdown
    MarcoPausa      the pause button and its keys, the black cover
    MarcoPools      the level hub and the pools of death effects
    MarcoPaneles    the results panel (end, pause, death), the settings panel, the hearts hub
    MarcoTienda     the weapon shop opened at the start, its tutorial, the spare heart's keeper
    PanelAjustes    the settings panel (the menu places it too)
    MarcoAPie       an on-foot level: Nuko, the level camera and its layers, then the four above
    MarcoJefe       a boss level: the on-foot frame rating the time left, its hearts hub told so
    CanvasTiendaItem  the stardust store panel (a template of one object, made by name)

A flight or cutscene frame is another group of the pieces it shares (the ship and its camera
before MarcoHud, MarcoPausa, MarcoPools and MarcoPaneles; a cutscene's camera and MarcoPausa's
cover), written here the same way.
"""
from ajustes import settings_panel
from common import frame_hud, frame_panels, frame_pause, frame_pools, frame_shop, frame_start
from content_writer import write
from panels import boss_overrides
from tienda import stardust_store


def group(name, comment, objects):
    write(f"content/templates/{name}.json", {"comment": f"{comment} Written by scripts/levels/frames.py.",
                                             "objects": objects})


group("PanelAjustes", "The settings panel, in the menu and over a level's pause panel.", [settings_panel("ajustes")])
group("MarcoHud", "The level HUD, in the band above the lid.", frame_hud())
group("MarcoPausa", "The pause button, Escape / Start for it, the black cover.", frame_pause())
group("MarcoPools", "The level hub and the pools of death effects.", frame_pools())
group("MarcoPaneles", "The results, pause and death panel, the settings panel and the hearts hub; a level "
                      "overrides the panel's slot and the build indices its end buttons load.", frame_panels())
group("MarcoTienda", "The weapon shop Nuko's controller opens after the opening fade, the shop tutorial over it "
                     "and the keeper of a spare heart bought there.", frame_shop())
group("MarcoAPie", "The frame of an on-foot level, placed first: a level overrides its look, music, slot and "
                   "build indices by name.",
      [*frame_start(), {"template": "MarcoHud"}, {"template": "MarcoPausa"}, {"template": "MarcoPools"},
       {"template": "MarcoPaneles"}, {"template": "MarcoTienda"}])
group("MarcoJefe", "The frame of a boss level: the on-foot one rating the time left.",
      [{"template": "MarcoAPie", "overrides": boss_overrides()}])
write("content/templates/CanvasTiendaItem.json",
      {**stardust_store(), "comment": "The stardust store panel the get-more-stardust buttons put up. Written by "
                                      "scripts/levels/frames.py."})
