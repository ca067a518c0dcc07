"""What every on-foot level scene holds besides its run: Nuko, the camera, the two hubs, the
pools, the HUD and the results panel (the level's frame), and the UI helpers the scripts build
them with. Used by the level scripts in this folder and by scripts/frontend."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # content_writer, build_list


def ui(name, sprite=None, anchor="centre", at=(0, 0), size=(100, 100), order=20, color=None, enabled=True,
       kind="UiImage", active=True, position=None, children=(), extra=None, more=()):
    c = {"type": kind, "anchor": anchor, "anchoredPosition": list(at), "size": list(size), "sortingOrder": order}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color" if kind == "UiImage" else "normalColor"] = color
    if not enabled:
        c["enabled"] = False
    if extra:
        c.update(extra)
    o = {"name": name, "components": [c] + list(more)}
    if position:
        o["position"] = list(position)
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def label(name, text, at, size=28, align="centre", order=30, more=(), color=None, active=True):
    c = {"type": "TextLabel", "text": text, "screenSpace": True, "size": size, "outline": 3, "align": align,
         "sortingOrder": order}
    if color:
        c["color"] = color
    o = {"name": name, "position": [at[0], at[1], 0], "components": [c] + list(more)}
    if not active:
        o["active"] = False
    return o


def hearts():
    slots = []
    for i in range(3):
        x = 48 + i * 62
        slots.append(ui(f"Corazon{i + 1}Lleno", "ui_heart_full", "topLeft", (x, -44), (56, 56), order=40))
        slots.append(ui(f"Corazon{i + 1}Vacio", "ui_heart_empty", "topLeft", (x, -44), (56, 56), order=40,
                        enabled=False))
    return slots


def level_title(name):
    """The level's name over the start ("Level 1-2" for Nivel102): it fades in a second after the
    scene opens, fades out again and is gone about 4.4 s in (CambiarAlphaLabelLevel)."""
    if not (name.startswith("Nivel") and name[5:].isdigit()):
        return []
    text = f"Level {name[5]}-{int(name[6:])}"
    return [label("NombreNivel", text, (640, 540), size=46, order=45, color=[1, 1, 1, 0],
                  more=[{"type": "CambiarAlphaLabelLevel"}])]


# The frame of an on-foot level: what every one holds besides its run, in the order that lets each
# behaviour find what it looks up when it wakes. It is written once as group templates
# (scripts/levels/frames.py writes content/templates/Marco*.json) and placed by name: a level
# places "MarcoAPie" and overrides what is its own (frame_overrides). The pieces below are the
# groups' objects; a boss, flight or cutscene frame takes the pieces it shares.

# The look and the level a frame template is written for; a level overrides them.
FRAME_WORLD, FRAME_MUSIC = "world1", "world1"
NO_LEVEL = -1  # the frame's slot and build indices until a level gives its own


def frame_start(music=FRAME_MUSIC, world=FRAME_WORLD):
    """Nuko, the level's camera and its parallax layers: the first objects of a level."""
    from looks import look
    dressing = look(world)
    camera = {
        "name": "CamaraNuko", "tag": "MainCamera", "position": [17, 2, -10],
        "components": [
            {"type": "Camera", "orthographicSize": 13.5, "background": dressing.background},
            {"type": "ScrollAutomaticoNuevo"},
            {"type": "AudioListener"},
            {"type": "AudioSource", "clip": music, "loop": True, "volume": 0.55},
            {"type": "AudioHighPassFilter", "enabled": False, "cutoffFrequency": 10, "highpassResonanceQ": 1},
        ],
    }
    if dressing.air:
        camera["children"] = list(dressing.air)
    return [
        # A level opened straight from the command line on a brand-new store starts a new game
        # first, as the menu would have (the suit, the arrays); afterwards this does nothing.
        {"name": "BorrarPlayerPref", "components": [{"type": "BorrarPlayerPref", "BotonStart": True}]},
        # The platform services (the frame-rate holder, the leaderboard), for a level opened
        # straight from the command line; they give way to those the game started with.
        {"template": "ServiciosPlataforma"},
        # His controller opens the weapon shop (MarcoTienda) after the opening fade.
        {"template": "Nuko", "name": "Nuko", "position": [0, -8, 0],
         "set": {"ControlNukoIphone": {"Prefab": "tiendaArmas"}}},
        camera,
        *dressing.layers(world),
    ]


def frame_hud():
    """The HUD, all in the band above the lid (y 12, 94 px from the top): the hearts, then the
    stardust just right of them, the score, the ammunition and the stars along the top, and the
    countdown."""
    return [
        *hearts(),
        label("GuiScore", "Score \n0", (640, 676), size=26, order=40),
        ui("IconoStardust", "ui_icon_stardust", "topLeft", (246, -46), (40, 40), order=40),
        label("GuiStardust", "0", (274, 674), size=30, align="left", order=40),
        ui("IconoEstrellas", "ui_icon_star", "topRight", (-170, -48), (40, 40), order=40),
        label("Estrellas", "0", (1132, 672), size=28, align="left", order=40, more=[{"type": "ContadorEstrellas"}]),
        {"template": "SliderAmmo", "name": "SliderAmmo",
         "set": {"UiSlider": {"anchor": "top", "anchoredPosition": [262, -46], "size": [240, 24]}}},
        {"template": "AnuncioArma", "name": "AnuncioArma"},
        ui("CountDownText", None, "centre", (0, 40), (256, 256), order=80),
    ]


def frame_pause(pause=None):
    """The pause button, its keys, and the black cover the level fades in from; `pause` is the
    button's pause component (an on-foot level's PausaNuko when not given)."""
    from panels import pause_button
    return [
        pause_button(pause),
        # Escape / Start and the game going into the background work the pause and resume buttons.
        {"name": "AtajosPausa", "components": [{"type": "AtajosPausa", "Pausa": "Pause", "Reanudar": "res_resume"}]},
        ui("FundidoNegro", "ui_black", "centre", (0, 0), (1300, 740), order=100, color=[1, 1, 1, 1]),
    ]


def frame_pools():
    """The level hub and the pools of death effects (their templates placed switched off)."""
    return [
        {"name": "ManejadorNiveles", "tag": "Niveles", "components": [{"type": "ManejadorNiveles"}]},
        {"id": "burst", "name": "ExplosionStardustPlantilla", "active": False,
         "template": "ExplosionStardust"},
        {"name": "PoolMuerteStardust", "components": [{"type": "PoolStardust", "Explosion": "burst"}]},
        # Death effects of enemies and meteors: pool templates are placed switched off.
        {"id": "explosion", "template": "ExplosionEnemigo", "name": "ExplosionEnemigoPlantilla", "active": False},
        {"id": "explosionRobot", "template": "ExplosionRobot", "name": "ExplosionRobotPlantilla", "active": False},
        {"id": "explosionMeteorito", "template": "ExplosionMeteorito", "name": "ExplosionMeteoritoPlantilla", "active": False},
        {"id": "explosionDiamante", "template": "ExplosionDiamante", "name": "ExplosionDiamantePlantilla", "active": False},
        {"name": "PoolMuerteEnemigo", "components": [
            {"type": "PoolEnemigos", "Explosion": "explosion", "ExplosionRobot": "explosionRobot"}]},
        {"name": "PoolMuerteMeteorito", "components": [{"type": "PoolMeteorito", "Explosion": "explosionMeteorito"}]},
        {"name": "PoolDiamantes", "components": [{"type": "PoolDiamantes", "Explosion": "explosionDiamante"}]},
    ]


def frame_shop():
    """The weapon shop at the start, its tutorial and the spare heart's keeper
    (scripts/levels/tienda.py)."""
    from tienda import weapon_shop
    return weapon_shop()


def frame_panels(slot=NO_LEVEL, index=NO_LEVEL, next_index=NO_LEVEL, is_boss=False):
    """The results panel (end, pause and death), the settings panel over it, and the hearts hub
    that works them."""
    from panels import PANEL_FIELDS, results_panel
    from ajustes import placed_settings
    return [
        results_panel(slot, index, next_index, is_boss=is_boss),
        placed_settings(),
        {
            "name": "DibujadorCorazones",
            "components": [
                {"type": "AudioSource", "clip": "revive"},
                {"type": "DibujadorCorazones",
                 "Corazon1": ["Corazon1Lleno", "Corazon1Vacio"], "Corazon2": ["Corazon2Lleno", "Corazon2Vacio"],
                 "Corazon3": ["Corazon3Lleno", "Corazon3Vacio"], "HitSound": "hurt", "LifeSound": "heart",
                 "DieSound": "die", "PrefabMorir": "MuerteNuko", **PANEL_FIELDS,
                 "IsBoss": is_boss},
            ],
        },
    ]


def level_frame(name, music, world, objects, slot, index, next_index, is_boss=False):
    """The scene `name` (build index `index`, level slot `slot`) with the frame written out in
    full around the run's `objects`, for a scene that changes the frame beyond what overrides do
    (the bestiary). The results panel's "next" button loads `next_index`."""
    front = [
        *frame_start(music, world),
        *frame_hud(),
        *frame_pause(),
        *frame_pools(),
        *frame_panels(slot, index, next_index, is_boss),
        *frame_shop(),
    ]
    return {"name": name, "objects": front + objects}


def frame_overrides(music, world, slot, index, next_index):
    """What a level changes in the frame it places: its look and music, its slot and the build
    indices its end buttons load."""
    from looks import look
    dressing, default = look(world), look(FRAME_WORLD)
    overrides = {}
    camera = {}
    if dressing.background != default.background:
        camera.setdefault("set", {})["Camera"] = {"background": dressing.background}
    if music != FRAME_MUSIC:
        camera.setdefault("set", {})["AudioSource"] = {"clip": music}
    if dressing.air:
        camera["children"] = list(dressing.air)
    if camera:
        overrides["CamaraNuko"] = camera
    for mine, frames in zip(dressing.layers(world), default.layers(FRAME_WORLD)):
        changed = {k: v for k, v in mine["components"][0].items() if frames["components"][0].get(k) != v}
        if changed:
            overrides[mine["name"]] = {"set": {"ParallaxLayer": changed}}
    overrides["CamaraEstadisticas"] = {"set": {"AdministrarEstrellas": {"NivelGuardarDatos": slot}}}
    for button, level in (("BotonSiguiente", next_index), ("BotonRepetir", index), ("BotonRepetirMuerte", index)):
        overrides[button] = {"set": {"CargarEscenaBoton": {"NivelACargar": level}}}
    return overrides


def level_scene(name, music, world, objects, slot, index, next_index, frame="MarcoAPie", hints=False, boss_code=None):
    """The scene `name`: the frame placed by name with the level's own values, then (on the first
    level) the first tutorial (scripts/levels/tutorial.py), then the run's `objects`. A boss level
    names its boss to the hearts hub by `boss_code` ("Boss1" for the first boss) and places the boss
    frame."""
    from tutorial import tutorial
    overrides = frame_overrides(music, world, slot, index, next_index)
    if boss_code:
        frame = "MarcoJefe"
        overrides["DibujadorCorazones"] = {"set": {"DibujadorCorazones": {"BossComportamiento": boss_code}}}
    placed = {"template": frame, "overrides": overrides}
    return {"name": name, "objects": [placed, *([tutorial()] if hints else []), *objects]}
