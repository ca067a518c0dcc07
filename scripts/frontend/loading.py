#!/usr/bin/env python3
"""Writes content/scenes/Loading.json, the loading scene (build index 0).

Every start of the game and every trip through the loading scene passes here: LimpiarEscena
fades the screen to black and opens the scene stored under "NivelACargar" (the first-start
title card on a fresh install, the menu otherwise). While it fades, the galaxy shows with a
spinning stardust and "Loading...".
"""
from parts import backdrop, camera, cover, label, twinkles, ui, write_scene
from services import holders

objects = [
    # The first start initialises the store here, before the loader marks the first start as
    # seen: a new game run later (by the menu's own check) would erase that mark, and the
    # first-start scene would play again on the next launch.
    {"name": "BorrarPlayerPref", "components": [{"type": "BorrarPlayerPref", "BotonStart": True}]},
    # The platform services start with the game and stay through every scene.
    *holders(),
    camera("CamaraCarga"),
    backdrop(),
    twinkles(rate=6),
    ui("IconoCarga", "stardust", "centre", (0, 30), (112, 112), order=20,
       more=[{"type": "RotacionPlanetas", "Angulo": 30, "Tiempo": 0.35, "SentidoIzquierda": True}]),
    label("TextoCarga", "Loading...", (640, 300), size=36, order=20,
          more=[{"type": "PingPongUI", "valorInicial": 1, "valorFinal": 0.35, "duracionTransicion": 1.5,
                 "tipoMovimiento": "cambiarAlpha"}]),
    cover(alpha=1),
    {"name": "LimpiarEscena", "components": [{"type": "LimpiarEscena", "FundidoNegro": "cover"}]},
]

write_scene("Loading", objects, "The loading scene: it fades to black and opens the scene stored under NivelACargar.")
