"""The looks a level can wear: the `world` a level script names (Run(..., world=...)) picks its sky
and parallax layers, the camera's clear colour, its ground and platform art (`ground_<world>_top`,
`ground_<world>_fill`, `platform_<world>`), what drifts through the air and the props that dress
the course. A look never touches the course: its props and particles have no collider and no
behaviour, and stand clear of everything the course puts on the ground.

    world1       the green planet by day (Nivel101): clouds drifting across the sky
    world1_dusk  the same hills at sunset (Nivel102): indigo-to-coral sky, lilac far hills with a
                 lit village, rim-lit near hills, fireflies, lamp posts (their lights flicker) and
                 fences along the way, and the set pieces: a cottage, a big tree with a swing and
                 a windmill

Moving decoration comes from the effect behaviours (docs/effects.md): a cloud drifts right and
goes once it has left the screen behind Nuko (TranslateCamara); a lamp's light swings its alpha
(PingPongUI).
"""

PROP_ORDER = 0  # behind the finish gate, the ground (2) and everything that plays


class Look:
    def __init__(self, background, far_factor=0.15, near_factor=0.4, air=None, props=None, set_pieces=None,
                 every=5, clouds=False):
        self.background = background
        self.clouds = clouds                # clouds drifting across the sky along the whole run
        self.far_factor, self.near_factor = far_factor, near_factor
        self.air = air or []                # objects placed under the camera (they follow the view)
        self.props = props or []            # small props taking turns along the ground
        self.set_pieces = set_pieces or []  # big ones, one in every `every` places
        self.every = every

    def layers(self, world):
        return [
            {"name": "Cielo", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_sky", "factor": 0,
                                              "tile": False, "sortingOrder": -30}]},
            {"name": "Colinas lejanas", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_far",
                                                        "factor": self.far_factor, "sortingOrder": -20}]},
            {"name": "Colinas cercanas", "components": [{"type": "ParallaxLayer", "sprite": f"bg_{world}_near",
                                                         "factor": self.near_factor, "sortingOrder": -10}]},
        ]

    def sky(self, run):
        """Clouds along the run, high in the sky behind the far hills: each drifts right slowly and
        is gone once Nuko has left it behind (off screen)."""
        if not self.clouds:
            return []
        out = []
        for i, x in enumerate(range(10, int(run.end_x), 46)):
            y = 7.5 + (i * 7 % 5) * 0.7
            w = 4 + (i * 3 % 4) * 0.6
            out.append({"name": f"Nube {x}", "position": [x, y, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "prop_cloud", "size": [w, w * 0.53], "sortingOrder": -25},
                {"type": "TranslateCamara", "Velocidad": 0.6 + (i % 3) * 0.2}]})
        return out

    def dress(self, run, pit_floor_y):
        """Props along the visible ground of `run`, clear of whatever the course stands there."""
        if not (self.props or self.set_pieces):
            return []
        # Anything standing on or near the ground keeps a prop away, so a hazard or an enemy never
        # hides against one; so does the finish, with its gate.
        busy = []
        for o in run.objects:
            name = o.get("name", "")
            if name.startswith(("Suelo", "Stardust", "Corazon", "Techo", "Plataforma")):
                continue
            busy.append((o["position"][0], o["position"][1]))
        grounds = []
        for o in run.objects:
            if not o.get("name", "").startswith("Suelo"):
                continue
            comps = {c["type"]: c for c in o.get("components", [])}
            if "TiledSprite" not in comps or o["position"][1] <= pit_floor_y + 0.5:
                continue
            x0, top = o["position"][0], o["position"][1]
            grounds.append((x0, x0 + comps["BoxCollider"]["size"][0], top))
        grounds.sort()

        out, turn = [], 0
        for x0, x1, top in grounds:
            x1 = min(x1, run.end_x - 26)
            x = max(x0, -20) + 4
            while True:
                big = self.set_pieces and turn % self.every == self.every // 2
                pool = self.set_pieces if big else self.props
                sprite, w, h, gap = pool[(turn // self.every if big else turn) % len(pool)]
                if x + w / 2 > x1 - 3:
                    break
                if any(x - w / 2 - 3 <= bx <= x + w / 2 + 3 and by <= top + 4 for bx, by in busy):
                    x += 2
                    continue
                prop = {"name": f"Decorado {x:g}", "position": [x, top - 0.3, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "pivot": [0.5, 0],
                     "sortingOrder": PROP_ORDER}]}
                if sprite in LIGHTS:
                    dx, dy, size = LIGHTS[sprite]
                    prop["children"] = [light(dx * w, dy * h, size, turn)]
                out.append(prop)
                turn += 1
                x += w + gap
        return out


def light(x, y, size, turn):
    """The flickering glow of a lamp (its alpha swings, each lamp at a pace of its own)."""
    return {"name": "Luz", "position": [x, y, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "particle_soft", "size": [size, size], "color": [1, 0.85, 0.45, 0.8],
         "sortingOrder": PROP_ORDER + 1},
        {"type": "PingPongUI", "valorInicial": 0.85, "valorFinal": 0.4, "duracionTransicion": 0.7 + (turn % 3) * 0.25,
         "tipoMovimiento": "cambiarAlpha"}]}


# The lit part of a prop, as fractions of its box from its bottom centre, and the glow's size.
LIGHTS = {"prop_dusk_lamp": (0, 0.86, 2.4)}

# (sprite, width, height, gap after it) in world units
DUSK_PROPS = [("prop_dusk_lamp", 1.5, 4, 14), ("prop_dusk_fence", 4, 1.5, 10), ("prop_dusk_lamp", 1.5, 4, 12)]
DUSK_SET_PIECES = [("prop_dusk_cottage", 6.5, 5.85, 18), ("prop_dusk_tree", 7.5, 9, 16), ("prop_dusk_windmill", 6, 9.6, 20)]

FIREFLIES = {"name": "Luciernagas", "position": [6, -3, 10], "components": [{
    "type": "ParticleEmitter", "sprite": "particle_soft", "rate": 6, "speedMin": 0.2, "speedMax": 0.6,
    "radius": 18, "lifetimeMin": 2.5, "lifetimeMax": 4, "startSize": 0.45, "endSize": 0.3, "maxParticles": 28,
    "sortingOrder": 1,
    "colorOverLife": [{"time": 0, "color": [0.9, 1, 0.5, 0]}, {"time": 0.3, "color": [0.95, 1, 0.6, 0.9]},
                      {"time": 0.7, "color": [0.85, 1, 0.45, 0.7]}, {"time": 1, "color": [0.8, 1, 0.4, 0]}]}]}

LOOKS = {
    "world1": Look("#9BE0FF", clouds=True),
    "world1_dusk": Look("#F08A78", air=[FIREFLIES], props=DUSK_PROPS, set_pieces=DUSK_SET_PIECES),
}


def look(world):
    """The look named `world`; one not listed here draws its layers by name and nothing more."""
    return LOOKS.get(world) or Look("#9BE0FF")
