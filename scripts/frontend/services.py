"""The menu's platform services: the daily gift (its button on the galaxy map and its panel, which
slides in over the map), the leaderboard (its button on the title screen and its screen), the
rate and profile-link buttons of the title screen, and the holders every scene that starts the
game places (the service holder with the local leaderboard, the frame-rate holder).

The links' addresses are the buttons' settings here: https only (the game refuses anything
else with one warning; docs/services.md)."""
from parts import label, screen, tap_image, ui

CX, CY = 640, 360
RATE_URL = "https://nuko.studio/rate"
PROFILE_URL = "https://nuko.studio/studio"
DAYS = 5
DAY_STARS = [1, 1, 2, 2, 3]  # the stars each day of the series pays
PANEL_OFF = 1400             # the daily panel's x while it waits off screen, right of it
BOARD_ROWS = 10
ORDER = 80                   # the daily panel above the header bar (46) and the screens


def holders():
    """The objects that start the platform services (the hand-written group template
    content/templates/ServiciosPlataforma.json); duplicates in later scenes give way."""
    return [{"template": "ServiciosPlataforma"}]


# ---- the daily gift ------------------------------------------------------------------------------------

def daily_opener():
    """The galaxy map's gift button: it slides the daily panel in."""
    # Lifted off the bottom edge so that its caption keeps a margin below it.
    badge = ui("AvisoDaily", "ui_daily_badge", "bottomLeft", (108, 126), (36, 36), order=33, active=False,
               more=[{"type": "PingPongUI", "valorInicial": 1, "valorFinal": 1.18, "duracionTransicion": 0.6,
                      "tipoMovimiento": "escala"}])
    badge["id"] = "avisoDaily"
    return [tap_image("BotonDaily", "ui_gift_button", "bottomLeft", (72, 90), (96, 96), order=30,
                      more=[{"type": "ActivarDaily", "PanelDaily": "panelDaily"}]),
            badge,
            label("TextoDaily", "DAILY GIFT", (72, 28), size=20, order=32, color="#FFE9A0")]


def daily_panel():
    day_w = 168
    hoy, cobrado, kids = [], [], []
    for d in range(1, DAYS + 1):
        x = round((d - 3) * day_w)
        kids.append(ui(f"Dia{d}", "ui_daily_day", "centre", (x, 20), (150, 180), order=ORDER + 4))
        light = ui(f"Hoy{d}", "ui_daily_today", "centre", (x, 20), (170, 200), order=ORDER + 3, active=False)
        light["id"] = f"hoy{d}"
        tick = ui(f"Cobrado{d}", "ui_daily_tick", "centre", (x + 68, 106), (52, 56), order=ORDER + 7, active=False)
        tick["id"] = f"cobrado{d}"
        stars = DAY_STARS[d - 1]
        kids += [light, tick,
                 label(f"NombreDia{d}", f"DAY {d}", (CX + x, CY + 82), size=24, order=ORDER + 6),
                 label(f"PremioDia{d}", f"+{stars} STAR" + ("S" if stars > 1 else ""), (CX + x, CY - 52), size=20,
                       order=ORDER + 6, color="#FFE9A0")]
        hoy.append(f"hoy{d}")
        cobrado.append(f"cobrado{d}")
    collect = {"id": "botonCobrar", "name": "BotonCobrar", "components": [
        {"type": "UiButton", "sprite": "ui_button", "anchor": "centre", "anchoredPosition": [0, -170],
         "size": [400, 96], "sortingOrder": ORDER + 6, "firstFocus": True},
        {"type": "CobrarRegaloDaily", "Regalo": "panelDaily"}]}
    state = label("TextoCobrar", "COLLECT", (CX, CY - 166), size=32, order=ORDER + 8)
    state["id"] = "textoCobrar"
    close = {"name": "CerrarDaily", "components": [
        {"type": "UiButton", "sprite": "ui_back_button", "anchor": "centre", "anchoredPosition": [-420, 210],
         "size": [78, 78], "sortingOrder": ORDER + 6, "cancel": True},
        {"type": "DesactivarDaily", "ScriptPanel": "panelDaily"}]}
    children = [
        # The veil takes every tap meant for the map under the panel.
        ui("VeloDaily", "ui_black", "centre", (0, 0), (1300, 740), order=ORDER, color=[1, 1, 1, 0.7],
           extra={"blocksTaps": True}, more=[{"type": "VeloPanel"}]),
        ui("MarcoDaily", "ui_daily_panel", "centre", (0, 10), (960, 560), order=ORDER + 1),
        label("TituloDaily", "DAILY GIFT", (CX, CY + 256), size=40, order=ORDER + 6),
        label("AyudaDaily", "Come back every day: five days in a row, five gifts", (CX, CY + 168), size=24,
              order=ORDER + 6, color="#C9CFF5"),
        *kids, collect, state, close,
    ]
    return {"id": "panelDaily", "name": "PanelDaily", "position": [PANEL_OFF, 0, 0], "components": [
        {"type": "AnimarPowerUp", "PosX": 0, "PosXVuelta": PANEL_OFF, "Galaxia": True},
        {"type": "DiasDaily", "Estrellas": DAY_STARS, "Hoy": hoy, "Cobrado": cobrado, "BotonCobrar": "botonCobrar",
         "TextoEstado": "textoCobrar", "Aviso": "avisoDaily"}], "children": children}


def day_check():
    """The day check: before the daily panel, so that the panel shows the day it records."""
    return {"name": "ControlDia", "components": [{"type": "ControlarDia"}]}


# ---- the leaderboard and the links ------------------------------------------------------------------

def title_buttons():
    """The title screen's leaderboard, rate and profile-link buttons: a column at the left edge
    above NEW GAME, each with its word beside it (the rate button's goes with it). The keys reach
    them up from NEW GAME; the way from PLAY down to the settings and up to Quit stays as it was."""
    def word(name, text, y):
        return label(name, text, (128, y - 2), size=24, align="left", order=32, color="#FFE9A0")
    return [
        tap_image("BotonMarcador", "ui_trophy_button", "bottomLeft", (72, 200), (96, 96), order=30,
                  more=[{"type": "LlamarGameCenter", "CamaraOrigen": "PantallaTitulo", "PantallaMarcador": "marcador"}]),
        word("TextoMarcador", "SCORES", 200),
        tap_image("BotonValorar", "ui_rate_button", "bottomLeft", (72, 320), (96, 96), order=30,
                  more=[{"type": "FacebookURL", "URL": RATE_URL}], children=[word("TextoValorar", "RATE", 320)]),
        tap_image("BotonPerfilSocial", "ui_social_button", "bottomLeft", (72, 440), (96, 96), order=30,
                  more=[{"type": "Twitter", "URL": PROFILE_URL}]),
        word("TextoPerfilSocial", "STUDIO", 440),
    ]


def leaderboard_screen(back_to="PantallaTitulo"):
    top = 520
    step = 40
    puestos, puntos, fechas, rows = [], [], [], []
    for i in range(BOARD_ROWS):
        y = top - i * step
        for kind, ident, x, align, colour in (("Puesto", "puesto", CX - 200, "centre", "#FFC93C"),
                                              ("Puntos", "puntos", CX + 40, "right", None),
                                              ("Fecha", "fecha", CX + 110, "left", "#C9CFF5")):
            o = label(f"{kind}{i + 1}", "", (x, y), size=30, align=align, order=34, color=colour)
            o["id"] = f"{ident}{i + 1}"
            rows.append(o)
        puestos.append(f"puesto{i + 1}")
        puntos.append(f"puntos{i + 1}")
        fechas.append(f"fecha{i + 1}")
    empty = label("MarcadorVacio", "No totals yet: beat the last level to set one", (CX, CY), size=30, order=34,
                  color="#FFE9A0")
    empty["id"] = "marcadorVacio"
    back = {"name": "VolverMarcador", "components": [
        {"type": "UiButton", "sprite": "ui_back_button", "anchor": "topLeft", "anchoredPosition": [80, -70],
         "size": [78, 78], "sortingOrder": 36, "cancel": True, "firstFocus": True},
        {"type": "ActivarOtrasCamaras", "CamaraOrigen": "marcador", "CamaraDestino": back_to}]}
    children = [ui("PanelMarcador", "ui_panel", "centre", (0, -10), (1000, 640), order=20),
                ui("CopaMarcador", "ui_trophy", "top", (-190, -80), (64, 64), order=34),
                label("TituloMarcador", "BEST TOTALS", (CX + 30, 640), size=44, order=34),
                label("CabeceraPuntos", "TOTAL", (CX + 40, 570), size=22, align="right", order=34, color="#A9AFD8"),
                label("CabeceraFecha", "DATE", (CX + 110, 570), size=22, align="left", order=34, color="#A9AFD8"),
                *rows, empty, back]
    o = screen("marcador", children, active=False)
    o["components"].append({"type": "MostrarMarcador", "Tablero": "GC_TotalScore", "Puestos": puestos,
                            "Puntos": puntos, "Fechas": fechas, "Vacio": "marcadorVacio"})
    return o
