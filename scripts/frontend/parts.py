"""Pieces shared by the front-end scenes (the loading scene, the first-start title card and the
menu): the camera with its music, the galaxy backdrop, the twinkling stars, the black cover, and
writing a scene file. UI positions are logical pixels of the 1280 x 720 screen; text labels take
absolute positions from the bottom-left, y up."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
sys.path.insert(0, os.path.join(HERE, ".."))

from common import label, ui  # noqa: E402  (the level scripts' UI helpers)
from panels import tap_image  # noqa: E402
from content_writer import write  # noqa: E402

__all__ = ["label", "ui", "tap_image", "camera", "backdrop", "twinkles", "cover", "screen", "write_scene"]


def camera(name="CamaraMenu", music=None, volume=0.7):
    """The scene's camera: deep-space clear colour, the listener and, when given, the music."""
    comps = [{"type": "Camera", "orthographicSize": 13.5, "background": "#0F0F2E"}, {"type": "AudioListener"}]
    if music:
        comps.append({"type": "AudioSource", "clip": music, "loop": True, "volume": volume, "playOnAwake": True})
    return {"id": "camera", "name": name, "tag": "MainCamera", "position": [0, 0, -10], "components": comps}


def backdrop():
    """The galaxy behind everything: a world layer, so that the twinkles can show in front of it."""
    return {"name": "Galaxia", "components": [
        {"type": "ParallaxLayer", "sprite": "menu_galaxy", "factor": 0, "tile": False, "sortingOrder": -30}]}


def twinkles(rate=4):
    """Stars that light up and fade here and there over the backdrop (behind every screen)."""
    return {"name": "Destellos", "components": [{
        "type": "ParticleEmitter", "sprite": "particle_sparkle", "rate": rate, "speedMin": 0, "speedMax": 0.15,
        "radius": 26, "lifetimeMin": 1.2, "lifetimeMax": 2.4, "startSize": 0.35, "endSize": 0.95,
        "maxParticles": 40, "sortingOrder": -20,
        "colorOverLife": [{"time": 0, "color": [1, 0.97, 0.85, 0]}, {"time": 0.35, "color": [1, 0.97, 0.85, 0.95]},
                          {"time": 1, "color": [0.85, 0.8, 1, 0]}]}]}


def cover(alpha=1.0):
    """The black cover "FundidoNegro" the loaders fade in and out (drawn over everything)."""
    o = ui("FundidoNegro", "ui_black", "centre", (0, 0), (1300, 740), order=100, color=[1, 1, 1, alpha])
    o["id"] = "cover"
    return o


def screen(name, children, tag="Camara", sound="swoosh", active=True):
    """A menu screen: one object shown or hidden as a whole. It carries a full-screen image that
    draws nothing (the screen switches name screens by their image) and a swish played each
    time the screen is shown."""
    comps = [{"type": "UiImage", "anchor": "centre", "anchoredPosition": [0, 0], "size": [1280, 720],
              "sortingOrder": 10, "color": [1, 1, 1, 0]}]
    if sound:
        comps.append({"type": "AudioSource", "clip": sound, "volume": 0.6, "playOnAwake": True})
    o = {"id": name, "name": name, "components": comps, "children": list(children)}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def write_scene(name, objects, comment):
    scene = {"name": name, "comment": comment, "objects": objects}
    write(f"content/scenes/{name}.json", scene, quiet=True)
    print(f"wrote content/scenes/{name}.json: {len(objects)} objects")
