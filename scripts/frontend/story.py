"""A story scene (a cutscene): full-screen panels one after another on "ImagenPrincipal", each
with its caption, over the background "FondoNegro" that fades between them (ManagerCameraIntro),
the scene's music on the camera and a skip button (Skip) in the top right corner, clear of the
captions, that the keyboard's and pad's accept and back keys press too. The captions sit on a
soft band along the bottom of the panel.

A step is (panel sprite, seconds, caption or None, kind); a step with a caption is an
AddGameObject step that shows its caption with its panel; one without keeps its kind
("Nothing", "ChangeBackgroundRed", "ChangeBackgroundWhite", "SpecialSprite" with a second panel).

Run as a script it writes the arrival on each planet and the epilogue (below); an arrival leads
to the scene after it in the build list, the epilogue to the credits.

    python3 scripts/frontend/story.py
"""
from parts import camera, label, tap_image, ui, write_scene
from build_list import entries, entry  # noqa: E402  (after parts, which finds the scripts)

CAPTION_AT = (640, 70)
BAND = (1240, 88)  # the caption band along the bottom, under CAPTION_AT


def step(panel, seconds, caption=None, kind="Nothing", second=None):
    return {"panel": panel, "seconds": seconds, "caption": caption, "kind": kind, "second": second}


def story_scene(name, steps, then, key, comment, music="story"):
    """Writes content/scenes/<name>.json: `steps` in order, then the scene named `then`; `key` is
    the save key stored once it has been watched (None: none)."""
    objects = [camera("CamaraIntro", music=music, volume=0.8),
               ui("ImagenPrincipal", steps[0]["panel"], "centre", (0, 0), (1280, 720), order=5)]
    entries = []
    for i, s in enumerate(steps):
        e = {"spriteCutScene": s["panel"], "tiempoRetardo": s["seconds"], "tipoComportamiento": s["kind"]}
        if s["second"]:
            e["spriteEspecial"] = s["second"]
        if s["caption"]:
            # The caption on its band, both shown with the step's panel: a panel without a
            # caption has no empty band.
            ident, band = f"Texto{i + 1}", f"BandaTexto{i + 1}"
            caption = label(ident, s["caption"], CAPTION_AT, size=34, order=8, color="#FFF3DE", active=False)
            caption["id"] = ident
            strip = ui(band, "ui_black", "bottom", (0, CAPTION_AT[1] - 6), BAND, order=6,
                       color=[0.17, 0.11, 0.24, 0.5], active=False)
            strip["id"] = band
            objects += [strip, caption]
            e["tipoComportamiento"] = "AddGameObject"
            e["spriteConComportamiento"] = [ident, band]
        entries.append(e)
    objects += [
        ui("FondoNegro", None, "centre", (0, 0), (1300, 740), order=20, color=[0, 0, 0, 1]),
        tap_image("Skip", "ui_end_next", "topRight", (-70, -60), (96, 96), order=30,
                  more=[{"type": "Skip"}], button={"firstFocus": True, "cancel": True}),
        label("SkipTexto", "Skip", (1130, 674), size=28, order=31, color="#FFE9A0"),
        {"name": "ManagerCameraIntro", "components": [
            {"type": "ManagerCameraIntro", "nombreEscena": then, "ClaveVista": key or "", "spritesEscena": entries}]},
    ]
    write_scene(name, objects, comment)


def next_scene(name):
    """The scene the build list puts right after `name`."""
    return entries()[entry(name).index + 1].name


# (scene, its music, its panels with their captions); the panels are drawn by story_art.py.
ARRIVALS = [
    ("ArrivalWorld1", "arrival_world1", [
        ("story_arrival1_1", "First stop: a green planet, bright as a marble."),
        ("story_arrival1_2", "Blue skies and soft hills, but not a speck of stardust."),
        ("story_arrival1_3", "Robot bugs are carrying it off. Jet pack on, Nuko!")]),
    ("ArrivalWorld2", "arrival_world2", [
        ("story_arrival2_1", "Next: a planet of sand, glowing like a sunset."),
        ("story_arrival2_2", "Hot dunes as far as the eye can see. Goggles on!"),
        ("story_arrival2_3", "A sandstorm rolls in, and something stirs below.")]),
    ("ArrivalWorld3", "arrival_world3", [
        ("story_arrival3_1", "The robot planet, where the stardust was taken."),
        ("story_arrival3_2", "A robot suit, so that nobody looks twice at Nuko."),
        ("story_arrival3_3", "Belts full of stolen stardust. Not for long!")]),
    ("ArrivalWorld4", "arrival_world4", [
        ("story_arrival4_1", "One planet left, the darkest of them all."),
        ("story_arrival4_2", "Violet rock, and crystals glowing in the dark."),
        ("story_arrival4_3", "Somewhere here the robots hide the last stardust.")]),
]

EPILOGUE = [
    ("story_epilogue_1", "The last robot fell, and the stardust was free."),
    ("story_epilogue_2", "Four planets, and every sky shining again."),
    ("story_epilogue_3", "Back home, Nuko let the stardust fly."),
    ("story_epilogue_4", "And every night, there were more stars to count."),
]


# The first arrival follows the prologue, on the first start: it leads to the menu, where the
# player picks level 1. The others come after the flight to their planet and lead into its levels.
FIRST_ARRIVAL_LEADS_TO = "MainScene"


def main():
    for name, music, panels in ARRIVALS:
        then = FIRST_ARRIVAL_LEADS_TO if name == ARRIVALS[0][0] else next_scene(name)
        story_scene(name, [step(p, 4, caption) for p, caption in panels], then=then, key=None, music=music,
                    comment=f"The arrival on a new planet: what it is like, in {len(panels)} panels, then {then}.")
    story_scene("Epilogue", [step(p, 4, caption) for p, caption in EPILOGUE], then="Credits", key=None,
                music="epilogue", comment="The epilogue: the journey done, the four planets, home; then the credits.")


if __name__ == "__main__":
    main()
