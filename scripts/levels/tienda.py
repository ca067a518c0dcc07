"""The weapon shop of an on-foot level and the stardust store (docs/shop.md).

- `weapon_shop()`: the objects of the group template "MarcoTienda" that every on-foot frame
  places: the shop panel "TiendaArmas" (switched off; Nuko's controller opens it after the opening
  fade once the first tutorial is finished), the shop tutorial over it ("RootPower", Tutorial2),
  and the spare heart's keeper "CorazonReserva".
- `stardust_store()`: the template "CanvasTiendaItem", the store panel the get-more-stardust
  buttons put up: the packs, and the word that this edition sells none.

UI positions are logical pixels from the screen's centre, y up; labels take absolute positions
from the bottom-left. The panel sits off screen at x OFF and slides to 0.
"""
from common import label, ui

CX, CY = 640, 360
OFF = -1400          # the panel's x while it is away
ORDER = 70           # the panel's drawing order (over the HUD, under the black cover)
TUTORIAL_ORDER = 86  # the tutorial's arrows, over the panel

# The buy button and the rows under the weapon card (y up, from the screen's centre): the buy row
# leaves room under the weapon's line for the keys' focus ring, and the bottom row under it.
BUY_AT = (130, -94)
ROW_Y = -198
# The wallet and the get-more-stardust button: inside the panel's top corners, under the
# title ribbon's tails.
WALLET_Y = 196
MORE_AT = (304, 196)
BULLET_X, HEART_X, CONTINUE_X = -220, -40, 210
ITEM_SIZE = (170, 90)


def _button(name, sprite, at, size, order, fields, extra=None, ident=None):
    o = ui(name, sprite, "centre", at, size, order=order, kind="UiButton", extra=extra, more=fields)
    if ident:
        o["id"] = ident
    return o


def _arrow(name, at, turn, sideways=False):
    """The tutorial's arrow at `at`, turned `turn` degrees (0 points down), bobbing towards its
    control; hidden until its step."""
    x, y = at
    swing = {"type": "PingPongUI", "duracionTransicion": 1.6,
             "tipoMovimiento": "posicionLateral" if sideways else "posicionArriba",
             "valorInicial": x if sideways else y, "valorFinal": (x - 14) if sideways else (y + 14)}
    o = ui(name, "ui_tutorial_arrow", "centre", at, (64, 66), order=TUTORIAL_ORDER, active=False, more=[swing])
    o["id"] = name
    o["rotation"] = [0, 0, turn]
    return o


def _item(name, ident, picture, kind, price, count_id, tag_id, ax):
    """A side-gun or heart button of the bottom row: its picture, count and price."""
    x, y = ax, ROW_Y
    button = _button(name, "ui_shop_item_button", (x, y), ITEM_SIZE, ORDER + 4,
                     [{"type": kind, "LabelCantidad": count_id, "EtiquetaPrecio": tag_id}], ident=ident)
    count = label(f"{name}Cantidad", "0", (CX + x + 4, CY + y + 18), size=24, order=ORDER + 8, align="left")
    count["id"] = count_id
    price_tag = {"id": tag_id, "name": f"{name}Precio", "children": [
        ui(f"{name}PrecioIcono", "ui_icon_stardust", "centre", (x + 18, y - 16), (24, 24), order=ORDER + 8),
        label(f"{name}PrecioTexto", str(price), (CX + x + 34, CY + y - 22), size=20, order=ORDER + 8, align="left",
              color="#FFE9A0"),
    ]}
    return [button, ui(f"{name}Dibujo", picture, "centre", (x - 44, y + 4), (58, 58), order=ORDER + 6,
                       extra={"preserveAspect": True}), count, price_tag]


def weapon_shop():
    """The objects of "MarcoTienda"."""
    buy = _button("BotonComprar", "ui_shop_buy", BUY_AT, (240, 88), ORDER + 4, [{
        "type": "ShopWeaponPowerUp", "LabelStardust": "precioTienda", "spriteWeapon": "fotoArma",
        "SpriteBoton": "BotonComprar", "boton_comprar_peque": "ui_shop_buy",
        "boton_comprar_bloqueado": "ui_shop_buy_blocked", "spriteTripleGun": "ui_weapon_icon_triple",
        "spriteMachineGun": "ui_weapon_icon_machine", "spriteFlameThrower": "ui_weapon_icon_flame",
        "spriteBallGun": "ui_weapon_icon_ball", "spriteSpikeGun": "ui_weapon_icon_spike",
        "LabelNombre": "nombreArma", "LabelDescripcion": "lineaArma", "EtiquetaPrecio": "etiquetaPrecio",
        "LabelBoton": "palabraComprar"}], extra={"firstFocus": True}, ident="BotonComprar")
    word = label("PalabraComprar", "BUY", (CX + BUY_AT[0] + 12, CY + BUY_AT[1] + 6), size=30, order=ORDER + 8)
    word["id"] = "palabraComprar"
    price = label("PrecioTienda", "", (CX - 110, CY + BUY_AT[1] - 6), size=30, order=ORDER + 8, align="left")
    price["id"] = "precioTienda"
    price_tag = {"id": "etiquetaPrecio", "name": "EtiquetaPrecio", "children": [
        ui("EtiquetaPrecioFondo", "ui_shop_price_tag", "centre", (-130, BUY_AT[1]), (200, 72), order=ORDER + 4),
        ui("EtiquetaPrecioIcono", "ui_icon_stardust", "centre", (-150, BUY_AT[1]), (36, 36), order=ORDER + 6),
        price,
    ]}
    photo = ui("FotoArma", "ui_weapon_icon_triple", "centre", (0, 128), (150, 150), order=ORDER + 6,
               extra={"preserveAspect": True})
    photo["id"] = "fotoArma"
    name = label("NombreArma", "", (CX, CY + 22), size=36, order=ORDER + 6)
    name["id"] = "nombreArma"
    line = label("LineaArma", "", (CX, CY - 12), size=22, order=ORDER + 6, color="#C9CFF5")
    line["id"] = "lineaArma"
    wallet = label("CarteraTienda", "0", (CX - 290, CY + WALLET_Y - 6), size=30, order=ORDER + 6, align="left",
                   more=[{"type": "ContadorStardust"}])
    continue_word = label("PalabraContinuar", "CONTINUE", (CX + CONTINUE_X - 14, CY + ROW_Y + 6), size=28,
                          order=ORDER + 8)
    continue_word["id"] = "palabraContinuar"
    tutorial = {"name": "RootPower", "components": [{
        "type": "Tutorial2", "BotonWeapon": "BotonComprar", "BotonBullet": "BotonBullet",
        "BotonContinuar": "BotonContinuarTienda", "BotonGetMore": "BotonMasStardust", "BotonCorazon": "BotonCorazon",
        "ArrowWeapon": "ArrowWeapon", "ArrowBullet": "ArrowBullet", "ArrowHeart": "ArrowHeart",
        "ArrowContinue": "ArrowContinue", "PalabraContinuar": "palabraContinuar"}], "children": [
        _arrow("ArrowWeapon", (BUY_AT[0] + 170, BUY_AT[1]), -90, sideways=True),
        _arrow("ArrowBullet", (BULLET_X, ROW_Y - 78), 180),
        _arrow("ArrowHeart", (HEART_X, ROW_Y - 78), 180),
        _arrow("ArrowContinue", (CONTINUE_X, ROW_Y - 78), 180),
    ]}
    children = [
        # A veil that dims the level behind the shop (it takes no taps; it fades, the panel slides).
        ui("VeloTienda", "ui_black", "centre", (0, 0), (1300, 740), order=ORDER - 2, color=[1, 1, 1, 0.35],
           more=[{"type": "VeloPanel"}]),
        ui("FondoTienda", "ui_shop_panel", "centre", (0, 20), (760, 600), order=ORDER),
        label("TituloTienda", "SHOP", (CX, CY + 270), size=46, order=ORDER + 6),
        ui("IconoCarteraTienda", "ui_icon_stardust", "centre", (-316, WALLET_Y), (40, 40), order=ORDER + 6),
        wallet,
        _button("BotonMasStardust", "ui_shop_more", MORE_AT, (68, 68), ORDER + 4,
                [{"type": "GetMoreStardust"}], ident="BotonMasStardust"),
        ui("CartaArma", "ui_shop_card", "centre", (0, 128), (170, 170), order=ORDER + 2),
        photo,
        _button("FlechaIzquierda", "ui_shop_arrow_left", (-200, 128), (104, 104), ORDER + 4,
                [{"type": "CambiarItemPowerUp", "Direccion": "Izquierda"}]),
        _button("FlechaDerecha", "ui_shop_arrow_right", (200, 128), (104, 104), ORDER + 4,
                [{"type": "CambiarItemPowerUp", "Direccion": "Derecha"}]),
        name, line, price_tag, buy, word,
        *_item("BotonBullet", "BotonBullet", "pickup_sidegun", "ShopBulletPowerUp", 60, "cantidadBullet",
               "precioBullet", BULLET_X),
        *_item("BotonCorazon", "BotonCorazon", "ui_heart_full", "ShopCorazonPowerUp", 80, "cantidadCorazon",
               "precioCorazon", HEART_X),
        _button("BotonContinuarTienda", "ui_shop_continue", (CONTINUE_X, ROW_Y), (240, 80), ORDER + 4,
                [{"type": "ContinuarTienda", "Panel": "tiendaArmas"}], extra={"cancel": True},
                ident="BotonContinuarTienda"),
        continue_word,
        tutorial,
    ]
    panel = {"id": "tiendaArmas", "name": "TiendaArmas", "active": False, "position": [OFF, 0, 0],
             "components": [{"type": "AnimarPowerUp", "PosX": 0, "PosXVuelta": OFF}], "children": children}
    return [panel, {"name": "CorazonReserva", "components": [{"type": "CorazonReserva"}]}]


PACKS = [("ui_stardust_pack_small", "500"), ("ui_stardust_pack_medium", "1500"), ("ui_stardust_pack_large", "5000")]


def stardust_packs(order, y=40, notice_y=-150, first_focus=False):
    """The packs of the stardust store side by side, their amounts, and the notice that none is
    sold here (the store panel of a level and the menu's coins shop). Each pack is a button (a
    tap, Enter or A) that the notice answers."""
    notice = label("AvisoCompras", "Purchases are not available in this edition.", (CX, CY + notice_y + 12),
                   size=26, order=order + 4, color="#FFE9A0")
    notice["id"] = "avisoCompras"
    objs = []
    for i, (sprite, amount) in enumerate(PACKS):
        x = (i - 1) * 220
        objs += [
            ui(f"VentanaPack{i + 1}", "ui_shop_window", "centre", (x, y), (190, 240), order=order, kind="UiButton",
               extra={"preserveAspect": False, "firstFocus": first_focus and i == 0},
               more=[{"type": "PaqueteStardust", "Aviso": "avisoCompras"}]),
            ui(f"Pack{i + 1}", sprite, "centre", (x, y + 30), (130, 138), order=order + 2, extra={"preserveAspect": True}),
            ui(f"PackIcono{i + 1}", "ui_icon_stardust", "centre", (x - 36, y - 76), (32, 32), order=order + 2),
            label(f"PackCantidad{i + 1}", amount, (CX + x - 16, CY + y - 82), size=30, order=order + 4, align="left"),
        ]
    objs.append(notice)
    objs.append(label("AvisoCompras2", "Stardust comes from the levels: collect it as you fly.",
                      (CX, CY + notice_y - 22), size=22, order=order + 4, color="#C9CFF5"))
    return objs


def stardust_store():
    """The template "CanvasTiendaItem": a veil that takes every tap, the store panel, the packs,
    the notice and the back button."""
    order = 90
    back = ui("VolverTiendaItem", "ui_back_button", "centre", (-330, 230), (78, 78), order=order + 6, kind="UiButton",
              extra={"cancel": True, "firstFocus": True}, more=[{"type": "CerrarTiendaItem"}])
    return {"name": "CanvasTiendaItem", "children": [
        ui("VeloTiendaItem", "ui_black", "centre", (0, 0), (1300, 740), order=order, color=[1, 1, 1, 0.6],
           extra={"blocksTaps": True}),
        ui("PanelTiendaItem", "ui_shop_panel", "centre", (0, 0), (760, 600), order=order + 1),
        label("TituloTiendaItem", "STARDUST", (CX, CY + 250), size=44, order=order + 6),
        *stardust_packs(order + 2, y=30, notice_y=-180),
        back,
    ]}
