/*
 * Turns stored settings into one checked struct and pushes the volumes and key bindings from it to
 * the engine. leer() validates, releer() takes its result into valores_ and reports the problems,
 * cambiar() writes the differences and takes the new struct, and both of these end in aplicar().
 * Readers elsewhere see valores_, so a value in the store has no effect until it is taken in
 * there.
 */
#include "game/shared/Ajustes.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_system.h"
#include "game/shared/SaveData.h"

namespace nuko {

namespace {

bool limiteValido(int l) { return std::find(std::begin(Ajustes::kLimites), std::end(Ajustes::kLimites), l) != std::end(Ajustes::kLimites); }

// One key of one kind (keyboard or pad), or "" for the defaults.
std::string tecla(SaveData& save, StringKey key, bool pad, std::vector<std::string>* problemas) {
    // A missing key and a stored empty string both mean the defaults, without a warning.
    if (!save.has(key)) return "";
    std::string v = save.get(key);
    // The name must be known and of the asked kind: "pad a" stored for a keyboard key is reported
    // and dropped.
    if (v.empty() || (eng::knownKeyName(v) && eng::isPadKey(v) == pad)) return v;
    if (problemas)
        problemas->push_back("settings: \"" + std::string(key.name) + "\" holds \"" + v + "\", which is no " +
                             (pad ? "pad button" : "key") + "; the default stands");
    return "";
}

}  // namespace

// Construction already applies the settings, so the world must be able to give its audio and input
// systems by then.
Ajustes::Ajustes(eng::World& world) : world_(world) { releer(); }

ValoresAjustes Ajustes::leer(eng::World& world, std::vector<std::string>* problemas) {
    SaveData save(world);
    ValoresAjustes v;
    // A value out of range is replaced by the default, not clamped: a music volume of -5 reads as
    // 100, not 0.
    auto entero = [&](IntKey key, int def, int lo, int hi) {
        if (!save.has(key)) return def;
        int x = save.get(key);
        if (x >= lo && x <= hi) return x;
        if (problemas)
            problemas->push_back("settings: \"" + std::string(key.name) + "\" holds " + std::to_string(x) +
                                 ", outside " + std::to_string(lo) + " to " + std::to_string(hi) + "; " +
                                 std::to_string(def) + " stands");
        return def;
    };
    v.Musica = entero(SaveKeys::AjusteMusica, 100, 0, 100);
    v.Efectos = entero(SaveKeys::AjusteEfectos, 100, 0, 100);
    v.PantallaCompleta = entero(SaveKeys::AjustePantallaCompleta, 0, 0, 1) == 1;
    v.Vsync = entero(SaveKeys::AjusteVsync, 1, 0, 1) == 1;
    // The range only catches wild numbers; the list check below decides. 90 passes here and falls
    // to 60 there, while 1500 already becomes 60 here, so one bad value gives one message.
    v.LimiteFps = entero(SaveKeys::AjusteLimiteFps, 60, 0, 1000);
    if (!limiteValido(v.LimiteFps)) {
        if (problemas)
            problemas->push_back("settings: \"AjusteLimiteFps\" holds " + std::to_string(v.LimiteFps) +
                                 ", which is no frame cap offered; 60 stands");
        v.LimiteFps = 60;
    }
    v.SilencioEnFondo = entero(SaveKeys::AjusteFondo, 0, 0, 1) == 1;
    v.DestellosSuaves = entero(SaveKeys::AjusteDestellos, 0, 0, 1) == 1;
    v.TemblorSuave = entero(SaveKeys::AjusteTemblor, 0, 0, 1) == 1;
    v.TeclaVolar = tecla(save, SaveKeys::AjusteTeclaVolar, false, problemas);
    v.TeclaDisparar = tecla(save, SaveKeys::AjusteTeclaDisparar, false, problemas);
    v.TeclaPausa = tecla(save, SaveKeys::AjusteTeclaPausa, false, problemas);
    v.BotonVolar = tecla(save, SaveKeys::AjusteBotonVolar, true, problemas);
    v.BotonDisparar = tecla(save, SaveKeys::AjusteBotonDisparar, true, problemas);
    v.BotonPausa = tecla(save, SaveKeys::AjusteBotonPausa, true, problemas);
    return v;
}

void Ajustes::releer() {
    std::vector<std::string> problemas;
    valores_ = leer(world_, &problemas);
    for (const auto& p : problemas) world_.warn(p);
    aplicar();
}

void Ajustes::cambiar(const ValoresAjustes& n) {
    // Differences are taken against the values in use, not the store, so an unchanged setting is
    // not written and a key still at its default can stay absent.
    const ValoresAjustes a = valores_;
    SaveData save(world_);
    save.batch([&] {
        auto entero = [&](IntKey key, int antes, int ahora) {
            if (antes != ahora) save.set(key, ahora);
        };
        auto texto = [&](StringKey key, const std::string& antes, const std::string& ahora) {
            if (antes != ahora) save.set(key, ahora);
        };
        entero(SaveKeys::AjusteMusica, a.Musica, n.Musica);
        entero(SaveKeys::AjusteEfectos, a.Efectos, n.Efectos);
        entero(SaveKeys::AjustePantallaCompleta, a.PantallaCompleta, n.PantallaCompleta);
        entero(SaveKeys::AjusteVsync, a.Vsync, n.Vsync);
        entero(SaveKeys::AjusteLimiteFps, a.LimiteFps, n.LimiteFps);
        entero(SaveKeys::AjusteFondo, a.SilencioEnFondo, n.SilencioEnFondo);
        entero(SaveKeys::AjusteDestellos, a.DestellosSuaves, n.DestellosSuaves);
        entero(SaveKeys::AjusteTemblor, a.TemblorSuave, n.TemblorSuave);
        texto(SaveKeys::AjusteTeclaVolar, a.TeclaVolar, n.TeclaVolar);
        texto(SaveKeys::AjusteTeclaDisparar, a.TeclaDisparar, n.TeclaDisparar);
        texto(SaveKeys::AjusteTeclaPausa, a.TeclaPausa, n.TeclaPausa);
        texto(SaveKeys::AjusteBotonVolar, a.BotonVolar, n.BotonVolar);
        texto(SaveKeys::AjusteBotonDisparar, a.BotonDisparar, n.BotonDisparar);
        texto(SaveKeys::AjusteBotonPausa, a.BotonPausa, n.BotonPausa);
    });
    // aplicar() works from valores_, so the new values must be in place first.
    valores_ = n;
    aplicar();
}

// Only volumes and bindings are pushed; the other settings wait in valores_ to be asked for. A
// volume of 70 percent sets its bus to 0.7.
void Ajustes::aplicar() {
    auto& audio = world_.system<eng::AudioSystem>().engine();
    audio.setBusVolume(eng::AudioBus::Music, float(valores_.Musica) / 100.f);
    audio.setBusVolume(eng::AudioBus::Effects, float(valores_.Efectos) / 100.f);
    world_.system<eng::InputSystem>().setBindings(teclas(valores_));
}

eng::Bindings Ajustes::teclas(const ValoresAjustes& v) {
    eng::Bindings b = eng::Bindings::defaults();
    // Keyboard and pad are replaced separately: a default survives only while its own kind has no
    // custom key. If an action's defaults were "space" and "pad a", a custom key "f" would leave
    // "pad a" and "f".
    auto una = [&](eng::Action a, const std::string& teclado, const std::string& mando) {
        std::vector<std::string> keys;
        for (const auto& k : b[a]) {
            const bool pad = eng::isPadKey(k);
            if ((pad && mando.empty()) || (!pad && teclado.empty())) keys.push_back(k);
        }
        if (!teclado.empty()) keys.push_back(teclado);
        if (!mando.empty()) keys.push_back(mando);
        b[a] = keys;
    };
    una(eng::Action::Fly, v.TeclaVolar, v.BotonVolar);
    una(eng::Action::Fire, v.TeclaDisparar, v.BotonDisparar);
    una(eng::Action::Pause, v.TeclaPausa, v.BotonPausa);
    return b;
}

int Ajustes::siguienteLimite(int limite) {
    const int n = int(std::size(kLimites));
    // 60 gives 120, and the last entry, 0, wraps to 30. A cap that is not in the list gives 60.
    for (int i = 0; i < n; ++i)
        if (kLimites[i] == limite) return kLimites[(i + 1) % n];
    return 60;
}

std::string Ajustes::nombreTecla(const std::string& key) {
    if (eng::isPadKey(key)) {
        static const std::pair<const char*, const char*> kNombres[] = {
            {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"start", "Start"},
            {"guide", "Guide"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"},
            {"righttrigger", "RT"}, {"leftstick", "L3"}, {"rightstick", "R3"}, {"dpup", "D-pad up"},
            {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}};
        // Drops the four characters of "pad ", so "pad start" is looked up as "start"; a name
        // outside the table is shown as it is.
        const std::string b = key.substr(4);
        for (const auto& [n, nombre] : kNombres)
            if (b == n) return nombre;
        return b;
    }
    std::string out = key;
    // True at the start and after each space, so "left ctrl" becomes "Left Ctrl".
    bool inicio = true;
    for (char& c : out) {
        if (inicio) c = char(std::toupper(static_cast<unsigned char>(c)));
        inicio = c == ' ';
    }
    return out;
}

// Asks for the setting on each call, so a change holds from the next shake.
float Ajustes::escalaSacudida(eng::World& world) {
    return world.system<Ajustes>().valores().TemblorSuave ? kSacudidaSuave : 1.f;
}

bool Ajustes::destellosSuaves(eng::World& world) { return world.system<Ajustes>().valores().DestellosSuaves; }

}  // namespace nuko
