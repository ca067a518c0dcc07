/*
 * Fires the player's selectable weapons from touches on the right half of the screen. awake and
 * start read the save, prepare the shot pools and, after a wait, equip the saved weapon. Then
 * update passes touches to disparar, which picks a firing method by the Tipo of the equipped
 * template. Those methods share one next-shot time, TiempoDisparo, and the ammunition kept as the
 * value of the SliderAmmo bar; ControlarMunicion returns to weapon 0 once it is empty. Some
 * weapons draw shots from a pool, while the triple shot and the ball clone their template and
 * destroy the copies after ntime.
 */
#include "game/weapons/DisparoSelectivoIphone.h"

#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_system.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/SliderAmmo.h"

namespace nuko {

namespace {

// A bar within a hair of empty is empty, so that whole numbers of shots empty it exactly
// (five balls of 0.2) however the float subtractions round.
constexpr float kVacio = 1e-4f;

// Sound indices (ClipDisparo) by weapon index.
constexpr std::array<int, kNumeroArmas> kSonido{0, 0, 2, 3, 1, 4};

bool comienza(const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; }
// Began is left out, so an automatic weapon starts on the frame after the finger lands, when the
// touch turns to Moved or Stationary.
bool sostenido(const eng::Touch& t) {
    return t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary;
}
bool termina(const eng::Touch& t) {
    return t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Cancelled;
}

// The cheat keys, made once (keyPressed takes a std::string).
const std::array<std::string, kNumeroArmas>& teclasArma() {
    static const std::array<std::string, kNumeroArmas> k{"1", "2", "3", "4", "5", "6"};
    return k;
}
const std::string& teclaSiguiente() {
    static const std::string k = "tab";
    return k;
}

}  // namespace

// ---- creation

void DisparoSelectivoIphone::awake() {
    eng::World& w = world();
    // Touches are compared with this middle column in mitadDerecha; it is taken once, so a later
    // change of screen width is not followed.
    PantallaDividida = w.system<eng::InputSystem>().screenWidth() / 2;
    if (Armas.size() < std::size_t(kNumeroArmas))
        w.warn("DisparoSelectivoIphone on \"" + object().name() + "\": Armas holds " + std::to_string(Armas.size()) +
               " projectile templates, one per weapon (6) expected; the missing weapons do not fire");

    // In every scene after the first, Get gives the pool the first scene registered.
    Breed::Instance(world()).Create(std::string(PoolNames::BalasNuko), Armas.empty() ? eng::ObjectRef() : Armas[0]);
    BalaPool = Breed::Instance(world()).Get(PoolNames::BalasNuko);
    if (BalaPool) BalaPool->Preload(kPreload[0]);

    SaveData save(w);
    TrajeNuko = save.get(SaveKeys::TrajeNuko);
    // Called for its effect: it caches the bar and its script, or warns at once that there is
    // none.
    barra();
    if (eng::ParticleEmitter* flash = DestelloDisparo.get()) flash->stop();

    if (save.has(SaveKeys::ShopBullet)) CantidadBullets = save.get(SaveKeys::ShopBullet);
    // Two bought guns switch on both side muzzles and one only the first; other counts leave the
    // flags as they were.
    if (CantidadBullets == 2) ArmaCompl2 = ArmaCompl3 = true;
    else if (CantidadBullets == 1) ArmaCompl2 = true;

    if (!SpriteArmaNuko)
        if (eng::Object* mano = ArmaNuko.get()) SpriteArmaNuko = mano->get<eng::SpriteRenderer>();
    if (eng::Object* mano = ArmaNuko.get())
        if (auto* r = mano->get<eng::Renderer>()) r->setEnabled(false);
    AudioDisparo = get<eng::AudioSource>();
    if (eng::AudioSource* a = AudioDisparo.get())
        if (!ClipDisparo.empty()) a->setClip(ClipDisparo[0]);
    if (!GuiArmas) GuiArmas = findOn<eng::UiImage>(w, kIconoArma);
    if (eng::UiImage* icono = GuiArmas.get())
        if (!spriteArmas.empty()) icono->sprite = spriteArmas[0];
    // Sets the equipped template right away, because disparar does nothing without one and the
    // saved weapon is only equipped after the wait begun in start.
    PropArmas = plantilla(NumeroDeArma);
}

void DisparoSelectivoIphone::start() {
    startRoutine(&DisparoSelectivoIphone::EsperarArmaTienda);
    // The pool can come from an earlier scene, so shots still out are called back before play
    // begins.
    if (BalaPool) BalaPool->UnspawnAll();
    // Registers a weapon's template under a pool name, then fetches and preloads that pool. An
    // index beyond Armas registers an empty reference, and a null pool is passed on for
    // disparoDePool to skip.
    auto registrar = [this](std::string_view nombre, int indice) {
        Breed::Instance(world()).Create(std::string(nombre),
                                 std::size_t(indice) < Armas.size() ? Armas[std::size_t(indice)] : eng::ObjectRef());
        std::shared_ptr<BreedPool> p = Breed::Instance(world()).Get(nombre);
        if (p) p->Preload(kPreload[std::size_t(indice)]);
        return p;
    };
    BalaPoolMetralleta = registrar(PoolNames::BalaMetralleta, int(TiposDisparo::Metralleta));
    BalaPoolMiniMetralleta = registrar(PoolNames::BalaMiniMetralleta, int(TiposDisparo::MiniMetralleta));
    BalaPoolLanzallamas = registrar(PoolNames::BalaLanzallamas, int(TiposDisparo::Lanzallamas));
    for (auto* p : {&BalaPoolLanzallamas, &BalaPoolMetralleta, &BalaPoolMiniMetralleta})
        if (*p) (*p)->UnspawnAll();
}

eng::Routine DisparoSelectivoIphone::EsperarArmaTienda() {
    co_await eng::Seconds(kEsperaArmaTienda);
    ActivarArmaActual();
}

// ---- choosing the weapon

void DisparoSelectivoIphone::ActivarArmaActual() {
    // Equips the weapon whose name is saved. If the name equals kWeaponNames[2], the loop equips
    // weapon 2 and the check after it returns. An unknown name also returns there, keeping the
    // current weapon. With no saved name, or with kWeaponNames[0], weapon 0 is equipped.
    SaveData save(world());
    if (save.has(SaveKeys::ShopWeapon)) {
        const std::string nombre = save.get(SaveKeys::ShopWeapon);
        for (int i = 1; i < kNumeroArmas; ++i)
            if (nombre == kWeaponNames[std::size_t(i)]) {
                CambiarArma(i);
                break;
            }
        if (nombre != kWeaponNames[0]) return;  // a bought weapon, or a name we do not know
    }
    CambiarArma(0);
}

void DisparoSelectivoIphone::CambiarArma(int ArmaSeleccionada) {
    if (ArmaSeleccionada < 0) return;
    if (ArmaSeleccionada >= kNumeroArmas) {
        world().warn("DisparoSelectivoIphone: there is no weapon " + std::to_string(ArmaSeleccionada));
        return;
    }
    const std::size_t i = std::size_t(ArmaSeleccionada);
    // Any valid choice refills the bar, even choosing the weapon already held. This also has to
    // come before the next line, since fijarMunicion calls barra, which fills in ScriptSlider if
    // it was not yet found.
    fijarMunicion(1);
    if (nuko::SliderAmmo* bar = ScriptSlider.get()) bar->ArmaEspecial = ArmaSeleccionada != 0;
    // The side gun sprite is only hidden here. Going back to weapon 0 does not show it again;
    // PintarSpriteCompl and ControlarMunicion do that.
    if (ArmaSeleccionada != 0) mostrarCompl(false);
    NumeroDeArma = ArmaSeleccionada;
    PropArmas = plantilla(ArmaSeleccionada);
    // The hand copies both sprite and scale from the sample object, so each weapon's size in the
    // hand is set on its sample.
    if (i < GUITexturasArmas.size())
        if (eng::SpriteRenderer* muestra = GUITexturasArmas[i].get()) {
            if (eng::SpriteRenderer* mano = SpriteArmaNuko.get()) mano->sprite = muestra->sprite;
            if (eng::Object* mano = ArmaNuko.get()) mano->setLocalScale(muestra->object().localScale());
        }
    if (eng::UiImage* icono = GuiArmas.get())
        if (i < spriteArmas.size()) icono->sprite = spriteArmas[i];
}

void DisparoSelectivoIphone::CambiarArmaItem(int ArmaSeleccionada) { CambiarArma(ArmaSeleccionada); }

void DisparoSelectivoIphone::PintarSpriteCompl() {
    if (NumeroDeArma == 0 && trajeNormal()) mostrarCompl(true);
}

void DisparoSelectivoIphone::ControlarMunicion() {
    // The exact comparison works because fijarMunicion stores tiny remainders as 0. Without a bar
    // municion gives 1, so the weapon is kept for good.
    if (municion() != 0) return;
    CambiarArma(0);
    // Saved too, so that the next ActivarArmaActual does not equip the spent weapon again with a
    // full bar.
    SaveData(world()).set(SaveKeys::ShopWeapon, kWeaponNames[0]);
    if ((ArmaCompl2 || ArmaCompl3) && trajeNormal()) mostrarCompl(true);
}

// ---- every frame

void DisparoSelectivoIphone::update() {
    // Runs before the ActivarTactil check, so the test keys still work while touch firing is off.
    teclasDePrueba();
    if (!ActivarTactil) return;
    // Several fingers do not multiply the shots: the first one to fire moves TiempoDisparo to now
    // or later, given a RatioDisparo that is not negative, and puertaAbierta then refuses the
    // others in this frame.
    for (const eng::Touch& t : world().system<eng::InputSystem>().touches()) {
        touch = t;
        disparar(t);
    }
}

void DisparoSelectivoIphone::teclasDePrueba() {
    const eng::InputSystem& input = world().system<eng::InputSystem>();
    if (!input.cheatKeys()) return;
    for (int i = 0; i < kNumeroArmas; ++i)
        if (input.keyPressed(teclasArma()[std::size_t(i)])) CambiarArma(i);
    // The remainder wraps the choice: after weapon 5, (5 + 1) % 6 gives 0.
    if (input.keyPressed(teclaSiguiente())) CambiarArma((NumeroDeArma + 1) % kNumeroArmas);
}

void DisparoSelectivoIphone::disparar(const eng::Touch& t) {
    // The choice rests on the template's own Tipo and not on its place in Armas. The pool, sound
    // and cost are then fixed per type, so a template in the wrong slot would fire with another
    // slot's pool.
    const ArmasEstado* arma = PropArmas.get();
    if (!arma) return;
    switch (arma->Tipo) {
        case TiposDisparo::Proyectil:
            if (comienza(t) && puertaAbierta(t)) dispararPistola();
            break;
        case TiposDisparo::ProyectilTriple:
            if (comienza(t) && puertaAbierta(t)) dispararTriple();
            break;
        case TiposDisparo::Metralleta:
            if (sostenido(t) && puertaAbierta(t))
                dispararAutomatica(BalaPoolMetralleta, PuntoDisparo, kSonido[2], kCoste[2]);
            break;
        case TiposDisparo::MiniMetralleta:
            if (sostenido(t) && puertaAbierta(t))
                dispararAutomatica(BalaPoolMiniMetralleta, PuntoDisparoMetralleta, kSonido[3], kCoste[3]);
            break;
        case TiposDisparo::Lanzallamas:
            if (!mitadDerecha(t)) break;
            // Holding is limited by the firing rate, but release is not: it must stop the looping
            // sound even between two shots.
            if (sostenido(t) && puertaAbierta(t)) dispararLlama();
            else if (termina(t)) apagarLlama();
            break;
        case TiposDisparo::Pelota:
            if (comienza(t) && puertaAbierta(t)) dispararPelota();
            break;
    }
}

// ---- the weapons

void DisparoSelectivoIphone::dispararPistola() {
    eng::World& w = world();
    // A locked weapon returns before marcarTiempo and gastar, so it costs neither time nor
    // ammunition.
    if (Bloqueo) {
        playAtCamera(w, ClipBloqueo);
        return;
    }
    // Only the saved count is cleared. ArmaCompl2 and ArmaCompl3 stay set, so the side guns go on
    // firing in this scene but are not loaded by the next one.
    if (PrimerDisparo) {
        SaveData(w).set(SaveKeys::ShopBullet, 0);  // the side guns bought are used up
        PrimerDisparo = false;
    }
    sonar(kSonido[0]);
    marcarTiempo();
    disparoDePool(BalaPool, PuntoDisparo);
    destello();
    gastar(kCoste[0]);
    // The side guns draw from the same pool as the main muzzle and add no cost or delay of their
    // own.
    if (ArmaCompl2) disparoDePool(BalaPool, PuntoDisparo2);
    if (ArmaCompl3) disparoDePool(BalaPool, PuntoDisparo3);
    if ((ArmaCompl2 || ArmaCompl3) && PrimeraVez) {
        PrimeraVez = false;
        if (trajeNormal()) mostrarCompl(true);
    }
}

void DisparoSelectivoIphone::dispararTriple() {
    constexpr int kTriple = int(TiposDisparo::ProyectilTriple);
    sonar(kSonido[kTriple]);
    marcarTiempo();
    gastar(kCoste[kTriple]);
    std::array<eng::Object*, 3> copias{};
    // All three copies start at the same muzzle and part only through the velocities below: one
    // straight, one rising and one falling by kAbreTriple.
    for (auto& c : copias) c = copiaDe(kTriple, PuntoDisparo);
    destello();
    const ArmasEstado* arma = plantilla(kTriple);
    const float a = arma ? arma->Aceleracion : 0;
    const std::array<eng::Vec3, 3> velocidades{eng::Vec3{a, 0, 0}, eng::Vec3{a, kAbreTriple, 0},
                                               eng::Vec3{a, -kAbreTriple, 0}};
    for (std::size_t k = 0; k < copias.size(); ++k) {
        if (!copias[k]) continue;
        if (auto* rb = copias[k]->get<eng::RigidBody>()) rb->addVelocityChange(velocidades[k]);
        // A template without ArmasEstado gives no forward speed and a life of 0.
        world().destroy(copias[k], arma ? arma->ntime : 0);
    }
    ControlarMunicion();
}

void DisparoSelectivoIphone::dispararAutomatica(const std::shared_ptr<BreedPool>& p, const eng::ObjectRef& punto,
                                                int sonido, float coste) {
    sonar(sonido);
    marcarTiempo();
    gastar(coste);
    disparoDePool(p, punto);
    destello();
    // Must stay last: an empty bar makes it change weapon, and marcarTiempo above reads the firing
    // delay from PropArmas, which would by then belong to weapon 0.
    ControlarMunicion();
}

void DisparoSelectivoIphone::dispararLlama() {
    constexpr std::size_t kClipLlama = std::size_t(kSonido[int(TiposDisparo::Lanzallamas)]);
    if (eng::AudioSource* a = AudioDisparo.get())
        if (!a->isPlaying() && kClipLlama < ClipDisparo.size()) {
            a->setClip(ClipDisparo[kClipLlama]);
            a->setLoop(true);
            a->play();
        }
    gastar(kCoste[int(TiposDisparo::Lanzallamas)]);
    marcarTiempo();
    disparoDePool(BalaPoolLanzallamas, PuntoDisparo);
    ControlarMunicion();
}

void DisparoSelectivoIphone::apagarLlama() {
    eng::AudioSource* a = AudioDisparo.get();
    if (!a) return;
    // Puts back the clip that awake loaded and clears the loop flag, so a later play of this
    // source is neither the flame nor endless.
    if (!ClipDisparo.empty()) a->setClip(ClipDisparo[0]);
    a->setLoop(false);
    a->stop();
}

void DisparoSelectivoIphone::dispararPelota() {
    constexpr int kPelota = int(TiposDisparo::Pelota);
    eng::World& w = world();
    if (std::size_t(kSonido[kPelota]) < ClipDisparo.size())
        w.system<eng::AudioSystem>().playClipAtPoint(ClipDisparo[std::size_t(kSonido[kPelota])], object().position());
    marcarTiempo();
    gastar(kCoste[kPelota]);
    eng::Object* bola = copiaDe(kPelota, PuntoDisparo);
    destello();
    if (bola) {
        const ArmasEstado* arma = plantilla(kPelota);
        // Grows the ball evenly by kCrecePelota on each axis over one second, while it flies.
        eng::scaleAdd(*bola, {kCrecePelota, kCrecePelota, kCrecePelota}, {.time = 1, .easing = "linear"});
        if (auto* rb = bola->get<eng::RigidBody>()) rb->velocity = {arma ? arma->Aceleracion : 0, 0, 0};
        w.destroy(bola, arma ? arma->ntime : 0);
    }
    ControlarMunicion();
}

// ---- helpers

ArmasEstado* DisparoSelectivoIphone::plantilla(int indice) const {
    // Null covers a bad index, an empty slot and a template without ArmasEstado alike, so callers
    // must check the result.
    if (indice < 0 || std::size_t(indice) >= Armas.size()) return nullptr;
    eng::Object* t = Armas[std::size_t(indice)].get();
    return t ? t->get<ArmasEstado>() : nullptr;
}

eng::UiSlider* DisparoSelectivoIphone::barra() {
    // The search is repeated on each call until the bar turns up, so one that appears later is
    // still found; avisado_ keeps the warning to a single time.
    if (!SliderAmmo) {
        if (eng::Object* o = world().find(ObjectNames::SliderAmmo)) {
            SliderAmmo = o->get<eng::UiSlider>();
            ScriptSlider = o->get<nuko::SliderAmmo>();
        } else if (!avisado_) {
            avisado_ = true;
            world().warn("DisparoSelectivoIphone: there is no \"SliderAmmo\"; the weapons fire without ammunition");
        }
    }
    return SliderAmmo.get();
}

float DisparoSelectivoIphone::municion() const {
    const eng::UiSlider* s = SliderAmmo.get();
    // Reads the cached reference without searching. Having no bar counts as full, which lets the
    // weapons fire freely.
    return s ? s->value : 1.f;
}

void DisparoSelectivoIphone::fijarMunicion(float v) {
    // Negative results end at 0 too: with 0.05 left, a shot costing 0.2 gives -0.15 and is stored
    // as 0. The last shot therefore needs only some ammunition, not its full cost.
    if (eng::UiSlider* s = barra()) s->setValue(v < kVacio ? 0.f : v);
}

void DisparoSelectivoIphone::gastar(float coste) {
    const float v = municion();
    if (v > 0) fijarMunicion(v - coste);
}

bool DisparoSelectivoIphone::trajeNormal() const { return TrajeNuko == Suits::Normal; }

void DisparoSelectivoIphone::mostrarCompl(bool on) {
    if (eng::SpriteRenderer* s = SpriteComplArma.get()) s->setEnabled(on);
}

bool DisparoSelectivoIphone::mitadDerecha(const eng::Touch& t) const { return t.position.x > float(PantallaDividida); }

bool DisparoSelectivoIphone::puertaAbierta(const eng::Touch& t) const {
    // The comparison is strict, so even a delay of 0 allows no second shot at the same game time.
    return mitadDerecha(t) && world().time() > TiempoDisparo;
}

void DisparoSelectivoIphone::marcarTiempo() {
    const ArmasEstado* arma = PropArmas.get();
    // With RatioDisparo 0.25, a shot at time 10 holds back the next until the clock has passed
    // 10.25.
    TiempoDisparo = world().time() + (arma ? arma->RatioDisparo : 0);
}

void DisparoSelectivoIphone::sonar(int indice) {
    if (indice >= 0 && std::size_t(indice) < ClipDisparo.size()) playAtCamera(world(), ClipDisparo[std::size_t(indice)]);
}

void DisparoSelectivoIphone::destello() {
    if (eng::ParticleEmitter* flash = DestelloDisparo.get()) flash->play();
}

eng::Object* DisparoSelectivoIphone::disparoDePool(const std::shared_ptr<BreedPool>& p, const eng::ObjectRef& punto) {
    if (!p) return nullptr;
    const eng::Object* muzzle = punto.get();
    // Pooled shots start with a zero rotation, whereas copiaDe turns its copies like the main
    // camera. A missing muzzle falls back to this object's position.
    return p->Spawn(muzzle ? muzzle->position() : object().position(), {});
}

eng::Object* DisparoSelectivoIphone::copiaDe(int indice, const eng::ObjectRef& punto) {
    if (indice < 0 || std::size_t(indice) >= Armas.size()) return nullptr;
    const eng::Object* t = Armas[std::size_t(indice)].get();
    if (!t) return nullptr;
    eng::World& w = world();
    const eng::Object* muzzle = punto.get();
    eng::Object* copia = w.clone(*t, muzzle ? muzzle->position() : object().position(), mainCameraEuler(w));
    // The copy is switched on explicitly, so a template kept inactive in the scene still gives a
    // live shot.
    if (copia) copia->setActive(true);
    return copia;
}

ENG_REGISTER(DisparoSelectivoIphone, ENG_METHOD(DisparoSelectivoIphone, CambiarArma),
             ENG_METHOD(DisparoSelectivoIphone, CambiarArmaItem), ENG_METHOD(DisparoSelectivoIphone, ActivarArmaActual),
             ENG_METHOD(DisparoSelectivoIphone, PintarSpriteCompl),
             ENG_METHOD(DisparoSelectivoIphone, ControlarMunicion),
             ENG_METHOD(DisparoSelectivoIphone, EsperarArmaTienda));

}  // namespace nuko
