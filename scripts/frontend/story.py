"""A story scene (a cutscene): full-screen panels one after another on "ImagenPrincipal", each
with its caption, over the background "FondoNegro" that fades between them (ManagerCameraIntro),
the scene's music on the camera and a skip button (Skip) in the corner that the keyboard's and
pad's accept and back keys press too.

A step is (panel sprite, seconds, caption or None, kind); a step with a caption is an
AddGameObject step that shows its caption with its panel; one without keeps its kind
("Nothing", "ChangeBackgroundRed", "ChangeBackgroundWhite", "SpecialSprite" with a second panel).
"""
from parts import camera, label, tap_image, ui, write_scene

CAPTION_AT = (640, 70)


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
            ident = f"Texto{i + 1}"
            caption = label(ident, s["caption"], CAPTION_AT, size=34, order=8, color="#FFF3DE", active=False)
            caption["id"] = ident
            objects.append(caption)
            e["tipoComportamiento"] = "AddGameObject"
            e["spriteConComportamiento"] = [ident]
        entries.append(e)
    objects += [
        ui("FondoNegro", None, "centre", (0, 0), (1300, 740), order=20, color=[0, 0, 0, 1]),
        tap_image("Skip", "ui_end_next", "bottomRight", (-70, 60), (96, 96), order=30,
                  more=[{"type": "Skip"}], button={"firstFocus": True, "cancel": True}),
        label("SkipTexto", "Skip", (1130, 46), size=28, order=31, color="#FFE9A0"),
        {"name": "ManagerCameraIntro", "components": [
            {"type": "ManagerCameraIntro", "nombreEscena": then, "ClaveVista": key or "", "spritesEscena": entries}]},
    ]
    write_scene(name, objects, comment)
