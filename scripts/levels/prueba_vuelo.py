#!/usr/bin/env python3
"""Writes content/scenes/PruebaVuelo.json: the flight stage's frame around a ship that stands
still, to look at the HUD and to pause and resume a flight stage. With no flight controller to
show it at "Go", the pause button is shown from the start, so the frame is written out in full
here rather than placed. Outside the build list, it keeps one of the spare slots."""
from flight_frame import MENU, flight_hud, flight_panels, flight_pause
from common import frame_pools
from content_writer import write  # noqa: E402 (flight_frame puts scripts/ on the path)

front = [
    {"name": "Nave", "tag": "Player", "position": [0, 2, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "nuko_fly_1", "size": [3, 3], "sortingOrder": 10}]},
    {"name": "CamaraNuko", "tag": "MainCamera", "position": [17, 2, -10], "components": [
        {"type": "Camera", "orthographicSize": 13.5, "background": "#1B1236"},
        {"type": "ScrollAutomaticoNuevo"},
        {"type": "AudioListener"},
        {"type": "AudioSource", "clip": "world1", "loop": True, "volume": 0.55, "playOnAwake": True},
        {"type": "AudioHighPassFilter", "enabled": False, "cutoffFrequency": 10, "highpassResonanceQ": 1},
    ]},
]
pause = flight_pause()
for o in pause:
    if o["name"] == "Pause":
        o["components"][0]["enabled"] = True
    if o["name"] == "FundidoNegro":
        o["active"] = False
frame = [*flight_hud(), *pause, *frame_pools(), *flight_panels(slot=19, index=1, planet=1, next_index=MENU)]
write("content/scenes/PruebaVuelo.json", {"name": "PruebaVuelo", "objects": [*front, *frame]})
