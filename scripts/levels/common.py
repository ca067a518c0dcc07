"""What every on-foot level scene holds besides its run: Nuko, the camera, the two hubs, the
pools, the HUD and the death panel. Used by the level scripts in this folder."""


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


def death_panel():
    """The panel shown when Nuko dies: the revive offer (50 stardust, doubling), the wallet, the best
    score. It waits off screen to the right and slides in."""
    revive_button = {
        "name": "BotonRenacer",
        "position": [0, -40, 0],
        "components": [
            {"type": "UiButton", "sprite": "ui_revive_button", "size": [320, 96], "sortingOrder": 62},
            {"type": "BotonRenacer", "LabelStardust": "PrecioRenacer"},
        ],
    }
    return {
        "name": "PanelMuerte",
        "position": [1400, 0, 0],
        "comment": "Slides in from the right when Nuko dies (AnimarMenu on real time).",
        "components": [{"type": "AnimarMenu", "PosX": 0, "PosXVuelta": 1400}],
        "children": [
            ui("Velo", "ui_black", "centre", (0, 0), (1280, 720), order=55, color=[1, 1, 1, 0.45]),
            ui("Marco", "ui_panel", "centre", (0, 10), (640, 420), order=56),
            label("Titulo", "Oh no!", (640, 540), size=56, order=60),
            label("LabelBestScore", "BEST SCORE \n0", (640, 455), size=24, order=60, more=[{"type": "ContarScoreTotal"}]),
            {"name": "IconoCartera", "components": [
                {"type": "UiImage", "sprite": "ui_icon_stardust", "anchor": "centre", "anchoredPosition": [-60, -130],
                 "size": [40, 40], "sortingOrder": 60}]},
            label("Cartera", "0", (650, 230), size=30, align="left", order=60, more=[{"type": "ContadorStardust"}]),
            {"name": "Resucitar", "children": [
                {"name": "SoporteBoton", "children": [revive_button]},
                label("TextoRenacer", "Revive", (700, 330), size=34, order=64),
                label("PrecioRenacer", "50", (700, 295), size=22, order=64),
            ]},
            {"name": "GrupoPausa"},
            {"name": "GrupoFin"},
            {"name": "Reintentar", "children": [
                ui("BotonReintentar", "ui_button", "centre", (0, -210), (240, 72), order=62, kind="UiButton",
                   more=[{"type": "DemoLoadScene", "buildIndex": -1}]),
                label("TextoReintentar", "Retry", (640, 153), size=30, order=64),
            ]},
        ],
    }


def level_frame(name, music, world, objects):
    """The scene `name`: the run's `objects` plus everything around them, in the order that lets
    each behaviour find what it looks up when it wakes."""
    front = [
        # A level opened straight from the command line on a brand-new store starts a new game
        # first, as the menu would have (the suit, the arrays); afterwards this does nothing.
        {"name": "BorrarPlayerPref", "components": [{"type": "BorrarPlayerPref", "BotonStart": True}]},
        {"template": "Nuko", "name": "Nuko", "position": [0, -8, 0]},
        {
            "name": "CamaraNuko", "tag": "MainCamera", "position": [17, 2, -10],
            "components": [
                {"type": "Camera", "orthographicSize": 13.5, "background": "#9BE0FF"},
                {"type": "ScrollAutomaticoNuevo"},
                {"type": "AudioListener"},
                {"type": "AudioSource", "clip": music, "loop": True, "volume": 0.55},
                {"type": "AudioHighPassFilter", "enabled": False, "cutoffFrequency": 10, "highpassResonanceQ": 1},
            ],
        },
        {"name": "Cielo", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_sky", "factor": 0,
                                           "tile": False, "sortingOrder": -30}]},
        {"name": "Colinas lejanas", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_far",
                                                     "factor": 0.15, "sortingOrder": -20}]},
        {"name": "Colinas cercanas", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_near",
                                                      "factor": 0.4, "sortingOrder": -10}]},
        # HUD
        *hearts(),
        label("GuiScore", "Score \n0", (640, 676), size=26, order=40),
        ui("IconoStardust", "ui_icon_stardust", "topLeft", (48, -104), (40, 40), order=40),
        label("GuiStardust", "0", (78, 616), size=30, align="left", order=40),
        ui("IconoEstrellas", "ui_icon_star", "topRight", (-170, -48), (40, 40), order=40),
        label("Estrellas", "0", (1132, 672), size=28, align="left", order=40, more=[{"type": "ContadorEstrellas"}]),
        {"template": "SliderAmmo", "name": "SliderAmmo"},
        {"template": "AnuncioArma", "name": "AnuncioArma"},
        ui("CountDownText", None, "centre", (0, 40), (256, 256), order=80),
        ui("Pause", "ui_pause", "topRight", (-56, -52), (80, 80), order=40, enabled=False),
        ui("FundidoNegro", "ui_black", "centre", (0, 0), (1300, 740), order=100, color=[1, 1, 1, 1]),
        # Hubs and pools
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
        death_panel(),
        {
            "name": "DibujadorCorazones",
            "components": [
                {"type": "AudioSource", "clip": "revive"},
                {"type": "DibujadorCorazones",
                 "Corazon1": ["Corazon1Lleno", "Corazon1Vacio"], "Corazon2": ["Corazon2Lleno", "Corazon2Vacio"],
                 "Corazon3": ["Corazon3Lleno", "Corazon3Vacio"], "HitSound": "hurt", "LifeSound": "heart",
                 "DieSound": "die", "PrefabMorir": "MuerteNuko", "CamaraEstadisticas": "PanelMuerte",
                 "ObjetosResucitar": "Resucitar", "ObjetosPausa": "GrupoPausa", "ObjetosFin": "GrupoFin"},
            ],
        },
    ]
    return {"name": name, "objects": front + objects}
