#pragma once
// The names and tags through which our behaviours find each other in a scene. Scene data and
// code have to agree on every one of these texts, so they live here and nowhere else.
// Comparisons are exact and case-sensitive ("BOSS" is not "BOSS2", "boss" is neither).

#include <string_view>

namespace nuko {

// Tags (an object carries at most one).
struct Tags {
    static constexpr std::string_view Player = "Player";                      // Nuko on foot, the ship in flight
    static constexpr std::string_view ArmaNuko = "ArmaNuko";                  // pistol, triple and machine-gun shots
    static constexpr std::string_view Lanzallamas = "Lanzallamas";            // flame-thrower shots
    static constexpr std::string_view BalaPelota = "BalaPelota";              // ball-gun shots
    static constexpr std::string_view Armas = "Armas";                        // shots that hit target objects
    static constexpr std::string_view ArmaEnemigo = "ArmaEnemigo";            // enemy and boss shots
    static constexpr std::string_view Enemigo = "Enemigo";
    static constexpr std::string_view Meteorito = "Meteorito";
    static constexpr std::string_view MeteoritoDiamante = "MeteoritoDiamante";
    static constexpr std::string_view Stardust = "Stardust";
    static constexpr std::string_view Item = "Item";                          // flight/bonus pickups, shop item panels
    static constexpr std::string_view Suelo = "Suelo";                        // ground
    static constexpr std::string_view Techo = "Techo";                        // ceiling
    static constexpr std::string_view Pincho = "Pincho";                      // spikes
    static constexpr std::string_view Rayo = "Rayo";                          // plays the lightning sound
    static constexpr std::string_view BoteTween = "BoteTween";                // moved by the bounce motion
    static constexpr std::string_view Hermite = "Hermite";                    // moved by the Hermite motion
    static constexpr std::string_view Boton = "Boton";                        // shop buttons
    static constexpr std::string_view Equipado = "Equipado";                  // the equipped shop item
    static constexpr std::string_view Camara = "Camara";                      // front-end cameras
    static constexpr std::string_view Nivel = "Nivel";                        // level buttons of the galaxy map
    static constexpr std::string_view Planeta = "Planeta";                    // planet buttons of the galaxy map
    static constexpr std::string_view Niveles = "Niveles";                    // the score keeper's object
};

// Objects looked up by exact name.
struct ObjectNames {
    static constexpr std::string_view ManejadorNiveles = "ManejadorNiveles";  // score keeper
    static constexpr std::string_view DibujadorCorazones = "DibujadorCorazones";  // hearts controller
    static constexpr std::string_view ArmaNukoMano = "ArmaNukoMano";          // hand-held weapon
    static constexpr std::string_view CamaraNuko = "CamaraNuko";              // level camera
    static constexpr std::string_view JetPack = "JetPack";
    static constexpr std::string_view JetPackAnim = "JetPackAnim";            // jet-pack flame
    static constexpr std::string_view SpriteComplArma = "SpriteComplArma";    // weapon add-on sprite
    static constexpr std::string_view RootPower = "RootPower";                // parent of the tutorial power-up
    static constexpr std::string_view BalaDevuelta = "BalaDevuelta";          // the returned shot
    static constexpr std::string_view GuiScore = "GuiScore";
    static constexpr std::string_view GuiStardust = "GuiStardust";
    static constexpr std::string_view Crono = "Crono";                        // level timer
    static constexpr std::string_view LabelCrono = "LabelCrono";
    static constexpr std::string_view SliderAmmo = "SliderAmmo";
    static constexpr std::string_view SliderFuel = "SliderFuel";
    static constexpr std::string_view CountDownText = "CountDownText";
    static constexpr std::string_view Pause = "Pause";
    static constexpr std::string_view FundidoNegro = "FundidoNegro";          // black fade image
    static constexpr std::string_view FondoNegro = "FondoNegro";              // black background image
    static constexpr std::string_view ImagenPrincipal = "ImagenPrincipal";
    static constexpr std::string_view FinEscena = "FinEscena";                // level-end object
    static constexpr std::string_view FinEscena2 = "FinEscena2";
    static constexpr std::string_view GusanoFinal = "GusanoFinal";
    static constexpr std::string_view AcumulacionScore = "AcumulacionScore";
    static constexpr std::string_view AdministradorEstrellas = "AdministradorEstrellas";
    static constexpr std::string_view PoolMuerteEnemigo = "PoolMuerteEnemigo";
    static constexpr std::string_view PoolMuerteMeteorito = "PoolMuerteMeteorito";
    static constexpr std::string_view PoolMuerteStardust = "PoolMuerteStardust";
    static constexpr std::string_view PoolDiamantes = "PoolDiamantes";
    static constexpr std::string_view BOSS = "BOSS";                          // first boss
    static constexpr std::string_view BOSS2 = "BOSS2";                        // world-2 boss
    static constexpr std::string_view BOSS3 = "BOSS3";                        // world-3 boss
    static constexpr std::string_view BOSS4 = "BOSS4";                        // world-3 final boss
    static constexpr std::string_view BOSS5 = "BOSS5";                        // world-4 boss
    static constexpr std::string_view LabelCabecera = "LabelCabecera";
    static constexpr std::string_view Salir = "Salir";
    static constexpr std::string_view BotonTienda = "BotonTienda";

    // Copies made at run time are named after their template plus this suffix; the
    // projectiles tell their kind from the copy names below.
    static constexpr std::string_view CloneSuffix = "(Clone)";
    static constexpr std::string_view BalaPistolaNukoClone = "BalaPistolaNuko(Clone)";
    static constexpr std::string_view BalaMetralletaClone = "BalaMetralleta(Clone)";
    static constexpr std::string_view BalaMiniMetralletaClone = "BalaMiniMetralleta(Clone)";
    static constexpr std::string_view BalaLanzallamasClone = "BalaLanzallamas(Clone)";
};

// Scenes the code recognises by name.
struct Scenes {
    static constexpr std::string_view NivelReward = "NivelReward";  // the reward level
};

}  // namespace nuko
