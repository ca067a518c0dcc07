#!/usr/bin/env python3
"""Writes content/scenes/PrimeraVez.json, the first-start title card (build index 2).

Played once, on the very first start (and again after a new game): the title logo over the
galaxy with its line, the title music, Nuko flying past; after three seconds it fades to black
and opens the menu (build index 1) through CargarEscenaDelay.
"""
from parts import backdrop, camera, cover, label, twinkles, ui, write_scene

objects = [
    camera("CamaraTitulo", music="title"),
    backdrop(),
    twinkles(rate=6),
    {"name": "NukoVolando", "position": [20, -10, 0], "components": [
        {"type": "AnimatedSprite", "size": [3.4, 3.4], "flipX": True, "sortingOrder": 5, "defaultClip": "Fly",
         "clips": [{"name": "Fly", "frames": ["nuko_fly_1", "nuko_fly_2"], "fps": 8, "loop": True}]},
        {"type": "Oscilacion", "speed": 9, "height": 3}]},
    ui("Logo", "menu_logo", "centre", (0, 90), (900, 334), order=20,
       more=[{"type": "RotacionPlanetas", "Angulo": 3, "Tiempo": 1.8, "SentidoIzquierda": True}]),
    label("Lema", "A jet-pack adventure across the galaxy", (640, 190), size=34, order=20, color="#FFE9A0",
          more=[{"type": "PingPongUI", "valorInicial": 1, "valorFinal": 1.06, "duracionTransicion": 1.2,
                 "tipoMovimiento": "escala"}]),
    cover(alpha=1),
    {"name": "CargarEscenaDelay", "components": [
        {"type": "CargarEscenaDelay", "NivelACargar": 1, "TiempoDelay": 3, "FundidoNegro": "cover"}]},
]

write_scene("PrimeraVez", objects, "The first-start title card: the logo for three seconds, then the menu.")
