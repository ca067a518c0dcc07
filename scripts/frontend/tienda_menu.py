"""The menu's shop (docs/shop.md, docs/menu.md): the shop button on the header bar, the weapon
shop screen "PantallaTienda" (header "STARDUST": a window per article, lit when tapped, with its
buy button) and the stardust store screen "PantallaTiendaStardust" (header "SHOP": the packs,
and the word that this edition sells none). The back button "Salir" steps back through them."""
from parts import label, screen, ui
from tienda import stardust_packs  # noqa: E402  (scripts/levels, on the path through parts)

CX, CY = 640, 360
WINDOW = (200, 250)
ORDER = 22

# (window name, picture, article: a weapon's AccionEnum name, or the side guns / the heart)
WEAPONS = [("Triple", "ui_weapon_icon_triple", "TRIPLE GUN", 150), ("Machine", "ui_weapon_icon_machine", "MACHINE GUN", 100),
           ("FlameThrower", "ui_weapon_icon_flame", "FLAME THROWER", 120), ("Ball", "ui_weapon_icon_ball", "BALL GUN", 130),
           ("Spike", "ui_weapon_icon_spike", "SPIKE GUN", 140)]


def shop_button():
    """The header bar's shop button "BotonTienda"."""
    return ui("BotonTienda", "ui_shop_button", "topRight", (-56, -46), (80, 80), order=46, kind="UiButton",
              more=[{"type": "ActivarCamaraTienda", "LabelCabecera": "LabelCabecera", "CamaraOrigen": "PantallaGalaxia",
                     "CamaraDestinoTienda1": "PantallaTienda", "CamaraSalirSiguiente": "Salir"}]) | {"id": "BotonTienda"}


def back_fields():
    """What the back button knows of the shop screens."""
    return {"CamaraItemTienda": "PantallaTiendaStardust", "CamaraItemStardust": "PantallaTienda"}


def _window(key, x, y, picture, title, price, buy_fields, first=False):
    name = f"Ventana{key}"
    lit = f"pulsado{key}"
    buy = f"comprar{key}"
    word = label(f"PalabraComprar{key}", "BUY", (CX + x, CY + y - 113), size=22, order=ORDER + 8)
    word["components"][0]["enabled"] = False
    word["id"] = f"palabra{key}"
    buy_button = ui(f"BotonComprar{key}", "ui_shop_buy", "centre", (x, y - 118), (150, 58), order=ORDER + 6,
                    kind="UiButton", enabled=False, more=buy_fields, children=[word])
    buy_button["id"] = buy
    buy_button["tag"] = "Boton"
    glow = ui("Sprite (boton_comprar_grande_vacio)", "ui_shop_window", "centre", (0, 0), WINDOW, order=ORDER)
    glow["id"] = lit
    glow["tag"] = "Item"
    window = ui(name, "ui_shop_window", "centre", (x, y), WINDOW, order=ORDER + 1, kind="UiButton", color=[1, 1, 1, 0],
                extra={"firstFocus": first},
                more=[{"type": "ClickTienda", "shop_ventana": "ui_shop_window", "shop_ventana_2": "ui_shop_window_lit",
                       "SpritePulsado": lit, "BotonSprite": buy}],
                children=[glow])
    return [
        window,
        ui(f"Dibujo{key}", picture, "centre", (x, y + 40), (110, 110), order=ORDER + 2, extra={"preserveAspect": True}),
        label(f"Nombre{key}", title, (CX + x, CY + y - 30), size=22, order=ORDER + 4),
        ui(f"IconoPrecio{key}", "ui_icon_stardust", "centre", (x - 24, y - 62), (28, 28), order=ORDER + 4),
        label(f"Precio{key}", str(price), (CX + x - 6, CY + y - 68), size=24, order=ORDER + 4, align="left",
              color="#FFE9A0"),
        buy_button,
    ]


def weapon_screen():
    notice = label("AvisoTienda", "Tap a window, then BUY: it is yours for the next level", (CX, 42), size=24,
                   order=ORDER + 4, color="#FFE9A0")
    notice["id"] = "avisoTienda"
    children = []
    for i, (key, picture, title, price) in enumerate(WEAPONS):
        children += _window(key, (i - 2) * 220, 110, picture, title, price,
                            [{"type": "ComprarTienda", "Accion": key, "Aviso": "avisoTienda",
                              "LabelBoton": f"palabra{key}", "boton_comprar_peque": "ui_shop_buy",
                              "boton_comprar_bloqueado": "ui_shop_buy_blocked"}], first=i == 0)
    children += _window("Bullet", -330, -175, "pickup_sidegun", "SIDE GUN", 60, [
        {"type": "ShopBulletPowerUp", "LabelCantidad": "cantidadBulletMenu"}])
    children += _window("Corazon", -110, -175, "ui_heart_full", "SPARE HEART", 80, [
        {"type": "ShopCorazonPowerUp", "LabelCantidad": "cantidadCorazonMenu"}])
    for ident, x in (("cantidadBulletMenu", -330), ("cantidadCorazonMenu", -110)):
        count = label(ident, "0/0", (CX + x + 64, CY - 175 + 100), size=22, order=ORDER + 6, color="#C9CFF5")
        count["id"] = ident
        children.append(count)
    more = ui("BotonMasStardust", "ui_shop_more", "centre", (230, -160), (110, 110), order=ORDER + 4, kind="UiButton",
              more=[{"type": "ActivarCamaraTiendaMonedas", "LabelCabecera": "LabelCabecera",
                     "CamaraOrigenTienda2": "PantallaTienda", "CamaraDestinoTienda2": "PantallaTiendaStardust",
                     "CamaraSalirSiguiente": "Salir", "ScriptCamaraTienda": "BotonTienda", "Tienda": True}])
    children += [more, label("TextoMasStardust", "MORE STARDUST", (CX + 230, CY - 240), size=24, order=ORDER + 4),
                 notice]
    return screen("PantallaTienda", children)


def stardust_screen():
    return screen("PantallaTiendaStardust", stardust_packs(ORDER, y=60, notice_y=-160, first_focus=True))


def shop_objects():
    """The two screens and the scene's ButtonManager."""
    return [{"name": "ButtonManager", "components": [{"type": "ButtonManager"}]}, weapon_screen(), stardust_screen()]
