"""The pieces an on-foot level's run is laid out with: ground, pits, platforms, hazards,
pickups, enemies and the close. A level script makes a Run, lays its course out along x and
writes it with `write`, which places the frame around the run (common.level_scene)."""
from common import level_scene, level_title  # first: it makes scripts/ importable
from build_list import entry
from content_writer import write
from looks import look
from panels import results_components

GROUND_Y = -8.0        # surface of the ordinary ground
PIT_FLOOR_Y = -11.0    # pits never let Nuko out of the level: they hold spikes on a floor
# An invisible lid keeps him in the part of the view the HUD leaves free: the view's top is 15.5
# and the hearts reach down to about 12.8, so his head stops at 12.
CEILING_Y = 12.0
STARDUST_PER_LEVEL = 50


class Run:
    def __init__(self, name, end_x, world="world1", music="world1", hints=False, boss_code="none"):
        """The level `name`, at the build index and with the level slot its row of the build list
        gives (scripts/build_list.py); its results panel's "next" button loads the scene after it.
        `hints` places the first tutorial over its start (the first level). A boss level gives its
        boss's `boss_code` ("Boss1"): it is rated by the time left and holds no stardust of its own."""
        self.name, self.end_x, self.world, self.music, self.hints = name, end_x, world, music, hints
        self.boss_code = boss_code
        row = entry(name)
        assert row.slot is not None, f"{name} has no level slot in the build list"
        self.slot, self.index, self.next_index = row.slot, row.index, row.index + 1
        self.objects = []
        self.stardust_count = 0

    # ---- building blocks ----------------------------------------------------------------
    def obj(self, name, position, components=(), tag=None, children=(), active=True, **extra):
        o = {"name": name, "position": list(position), "components": list(components)}
        if tag:
            o["tag"] = tag
        if children:
            o["children"] = list(children)
        if not active:
            o["active"] = False
        o.update(extra)
        self.objects.append(o)
        return o

    def place(self, template, x, y, name=None, set=None):
        o = {"template": template, "name": name or f"{template} {x:g}", "position": [x, y, 0]}
        if set:
            o["set"] = set
        self.objects.append(o)
        return o

    def bit(self, x, y):
        """A bug of world 1: three pistol shots bring it down."""
        return self.place("Bit", x, y, set={"ManejadorSaludBit": {"Salud": 30}})

    def crowned(self, template, x, y, handler, name=None, set=None, crown_at=(0, 1.2)):
        """An enemy that wears the level's crown and drops it when shot down."""
        fields = dict(set or {})
        fields[handler] = {**fields.get(handler, {}), "IsCorona": True, "PrefabItem": "Corona",
                           "SpriteCorona": "CoronaPuesta"}
        o = self.place(template, x, y, name=name or f"{template} coronado {x:g}", set=fields)
        o["children"] = [{"name": "CoronaPuesta", "position": [crown_at[0], crown_at[1], 0], "components": [
            {"type": "SpriteRenderer", "sprite": "crown_worn", "size": [1.2, 1.2], "sortingOrder": 7}]}]
        return o

    # ---- the course ---------------------------------------------------------------------
    def ground(self, x0, x1, top=GROUND_Y, depth=None, visible=True):
        """A block of ground from x0 to x1 whose walkable top is at `top`."""
        bottom = PIT_FLOOR_Y - 3 if depth is None else top - depth
        w, h = x1 - x0, top - bottom
        comps = [{"type": "BoxCollider", "size": [w, h], "offset": [w / 2, -h / 2, 0]}]
        if visible:
            comps.append({"type": "TiledSprite", "sprite": f"ground_{self.world}_fill",
                          "topSprite": f"ground_{self.world}_top", "size": [w, h + 0.5], "tileSize": [2, 2],
                          "pivot": [0, 1], "sortingOrder": 2})
        return self.obj(f"Suelo {x0:g}", (x0, top, 0), comps, tag="Suelo")

    def pit(self, x0, x1):
        """A gap in the ground: a low floor with spikes all along it."""
        self.ground(x0, x1, PIT_FLOOR_Y, depth=3)
        x = x0 + 1.2
        while x + 1.2 <= x1:
            self.spike(x, PIT_FLOOR_Y)
            x += 2.4

    def lava_pit(self, x0, x1):
        """A gap whose floor is lava that rises into view as Nuko comes."""
        self.ground(x0, x1, PIT_FLOOR_Y - 1, depth=3, visible=False)
        x = x0 + 2
        while x + 2 <= x1:
            self.place("Lava", x, PIT_FLOOR_Y + 0.2)
            x += 4

    def platform(self, x, y, width=4.0):
        """A floating platform centred at x with its walkable top at y."""
        return self.obj(f"Plataforma {x:g}", (x, y, 0), [
            {"type": "BoxCollider", "size": [width, 0.8], "offset": [0, -0.4, 0]},
            {"type": "SpriteRenderer", "sprite": f"platform_{self.world}", "size": [width, width / 4],
             "pivot": [0.5, 0.9], "sortingOrder": 3},
        ], tag="Suelo")

    def spike(self, x, y=GROUND_Y):
        self.objects.append({"template": "Pincho", "name": f"Pincho {x:g}", "position": [x, y, 0]})

    def ceiling_spikes(self, x0, n):
        """`n` spikes hanging from the lid from x0 on: hugging the ceiling costs a heart here."""
        for i in range(n):
            x = x0 + i * 2.4
            self.objects.append({"template": "PinchoTecho", "name": f"Pincho techo {x:g}", "position": [x, CEILING_Y, 0],
                                 "set": {"SpriteRenderer": {"size": [2.4, 1.8]},
                                         "BoxCollider": {"size": [2.0, 1.3], "offset": [0, -0.65, 0]}}})

    def door(self, button_x, door_x):
        """A floor button and the door it opens: stepping on the button slides the door up out of
        his way (BotonPuerta, DesactivarPuerta); flown over, the button stays up and the closed door
        is a wall 3 high to fly over, like a metal block."""
        door = f"Puerta {door_x:g}"
        self.obj(door, (door_x, GROUND_Y, 0), [
            {"type": "SpriteRenderer", "sprite": "prop_door", "size": [1, 3], "pivot": [0.5, 0], "sortingOrder": 3},
            {"type": "BoxCollider", "size": [1, 3], "offset": [0, 1.5, 0]},
            {"type": "DesactivarPuerta", "ValueY": GROUND_Y + 3.6}])
        self.obj(f"Boton {button_x:g}", (button_x, GROUND_Y, 0), [
            {"type": "SpriteRenderer", "sprite": "prop_floor_button", "size": [1.5, 0.7], "pivot": [0.5, 0],
             "sortingOrder": 3},
            {"type": "BoxCollider", "size": [1.4, 1.2], "offset": [0, 0.6, 0], "isTrigger": True},
            {"type": "BotonPuerta", "ScriptPuerta": door, "ClipDesactivarPuerta": "metal"}])

    def heart(self, x, y):
        self.objects.append({"template": "CorazonExtra", "name": f"Corazon {x:g}", "position": [x, y, 0]})

    # ---- stardust -----------------------------------------------------------------------
    def stardust(self, x, y):
        self.stardust_count += 1
        self.objects.append({"template": "Stardust", "name": f"Stardust {self.stardust_count}",
                             "position": [x, y, 0]})

    def stardust_row(self, x0, y, n, step=2.0):
        for i in range(n):
            self.stardust(x0 + i * step, y)

    def stardust_arc(self, x0, x1, base, height, n):
        for i in range(n):
            t = i / (n - 1)
            self.stardust(x0 + (x1 - x0) * t, base + height * 4 * t * (1 - t))

    # ---- the close and the file ---------------------------------------------------------
    def close(self, gift=True):
        """The camera stops and Nuko waits in his bubble before the gift meteor; once he has shot
        it he walks through the gate into the level end and a wall. Without `gift` he runs
        straight on into the end."""
        end = self.end_x
        if gift:
            # 12 units ahead of where he stops, bobbing between his feet's height and 5 over it:
            # he flies up to shoot it.
            self.place("MeteoritoRegalo", end - 6, 0, name="MeteoritoRegalo",
                       set={"MeteoritoRegalo": {"NivelGuardarDatos": self.slot}})
        self.obj("PrepararFinal", (end - 18, 0, 0), [
            {"type": "BoxCollider", "size": [1, 40], "isTrigger": True},
            {"type": "PrepararFinal", **({"MeteoritoFinal": "MeteoritoRegalo"} if gift else {})},
        ])
        self.obj("Meta", (end, GROUND_Y, 0), [
            {"type": "SpriteRenderer", "sprite": "prop_finish_gate", "size": [5, 7.5], "pivot": [0.5, 0],
             "sortingOrder": 1},
        ])
        # Nuko walking in ends the level: the results panel rates the run.
        self.obj("FinEscena", (end + 2, 0, 0), [*results_components(self.slot), {"type": "Final"}])
        self.obj("Muro final", (end + 6, GROUND_Y, 0), [{"type": "BoxCollider", "size": [2, 30], "offset": [1, 15, 0]}],
                 tag="Suelo")
        self.obj("Techo", (end / 2, CEILING_Y, 0), [{"type": "BoxCollider", "size": [end + 200, 4], "offset": [0, 2, 0]}],
                 tag="Suelo")

    def write(self):
        boss = self.boss_code != "none"
        if not boss:
            assert self.stardust_count == STARDUST_PER_LEVEL, \
                f"{self.name} must hold exactly {STARDUST_PER_LEVEL} stardust, it holds {self.stardust_count}"
        # The look's props dress the course once it is all laid out (they keep clear of it).
        objects = self.objects + look(self.world).dress(self, PIT_FLOOR_Y)
        # What moves in its sky, and its name over the start.
        objects += look(self.world).sky(self) + level_title(self.name)
        scene = level_scene(self.name, music=self.music, world=self.world, objects=objects, slot=self.slot,
                            index=self.index, next_index=self.next_index, hints=self.hints,
                            boss_code=self.boss_code if boss else None)
        write(f"content/scenes/{self.name}.json", scene, quiet=True)
        print(f"wrote content/scenes/{self.name}.json: {len(scene['objects'])} objects, {self.stardust_count} stardust")
