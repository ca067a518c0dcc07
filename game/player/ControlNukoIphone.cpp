#include "game/player/ControlNukoIphone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "game/core/DibujadorCorazones.h"
#include "game/player/AnimationManager.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/pickups/MeteoritoDiamante.h"
#include "game/shared/BossRole.h"
#include "game/shared/Roles.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

namespace {

// The hit flash of a hurt Nuko and his weapon: the game's hit tint, on and off.
constexpr eng::Color kHitTint{0.8666667f, 0, 0, 1};
constexpr double kHitOn = 0.039;
constexpr double kHitOff = 0.04;
constexpr int kHitBlinks = 3;

// An object and every object under it switched on (children the scene starts off included).
void activateTree(eng::Object& o) {
    o.setActive(true);
    for (eng::Object* c : o.children()) activateTree(*c);
}

}  // namespace

// ---- creation

void ControlNukoIphone::awake() {
    eng::World& w = world();
    FundidoNegro = findOn<eng::UiImage>(w, ObjectNames::FundidoNegro);
    TrajeNuko = SaveData(w).get(SaveKeys::TrajeNuko);

    VelocidadAuxiliar = Velocidad;
    PantallaDividida = float(w.system<eng::InputSystem>().screenWidth() / 2);

    if (!Anim) Anim = get<eng::SpriteRenderer>();
    ScriptAnimacion = get<AnimationManager>();
    ControlDisparo = get<DisparoSelectivoIphone>();
    setWeaponTouch(false);
    ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
    TextoCuentaAtras = findOn<eng::UiImage>(w, ObjectNames::CountDownText);
    if (eng::UiImage* img = TextoCuentaAtras.get()) {
        img->sprite = {};
        img->setEnabled(false);
    }
    controller = get<eng::CharacterController>();
}

void ControlNukoIphone::start() { ComenzarCuentaAtras(false); }

// ---- countdown

void ControlNukoIphone::ComenzarCuentaAtras(bool Renacer) {
    Velocidad = 0;
    if (FaseFinal) {
        if (ScriptAnimacion) ScriptAnimacion->Caer();
        if (suitNormal()) showWeapon(true);
    } else {
        if (ScriptAnimacion) {
            if (Renacer) ScriptAnimacion->Volar();
            else ScriptAnimacion->Quieto();
        }
        showWeapon(false);
    }
    if (AnimJetPack1) AnimJetPack1->stop();
    // One countdown at a time: a new one replaces a countdown still running.
    stopRoutine(&ControlNukoIphone::WaitToStart);
    startRoutine(&ControlNukoIphone::WaitToStart, Renacer);
}

eng::Routine ControlNukoIphone::WaitToStart(bool Renacer) {
    IsCountDown = true;
    co_await eng::Seconds(1.5);
    // The level opens with the weapon shop in front: the countdown waits for its "continue". A
    // revive never opens the shop and never waits. (Without a shop there is no wait at all, not
    // even the frame an awaited wait always takes.)
    if (!Renacer && EsperaPanel) co_await eng::WaitWhile([this] { return EsperaPanel; });

    if (Renacer && suitNormal()) showWeapon(true);
    showCountdown(sprite3);
    playSound(0);
    co_await eng::Seconds(1);

    showCountdown(sprite2);
    playSound(0);
    co_await eng::Seconds(1);

    showCountdown(sprite1);
    playSound(0);
    co_await eng::Seconds(1);

    // Go.
    showCountdown(spriteGo);
    setEnabled(true);
    if (DisparoSelectivoIphone* weapon = ControlDisparo.get()) weapon->setEnabled(true);
    playSound(1);
    if (eng::Object* t = TriggerSuelo.get()) activateTree(*t);
    if (auto* pause = findOn<eng::UiElement>(world(), ObjectNames::Pause)) pause->setEnabled(true);
    Started = true;
    if (suitNormal()) showWeapon(true);
    Velocidad = VelocidadAuxiliar;
    if (Renacer) wakeBoss();
    setWeaponTouch(true);
    if (auto* render = world().findSystem<eng::RenderSystem>())
        if (eng::Camera* cam = render->mainCamera())
            if (auto* music = cam->object().get<eng::AudioSource>())
                if (!music->isPlaying()) music->play();
    co_await eng::Seconds(1);

    if (eng::UiImage* img = TextoCuentaAtras.get()) img->setEnabled(false);
    IsCountDown = false;
}

void ControlNukoIphone::showCountdown(const eng::SpriteRef& s) {
    if (eng::UiImage* img = TextoCuentaAtras.get()) {
        img->sprite = s;
        img->setEnabled(true);
    }
}

void ControlNukoIphone::playSound(std::size_t index) {
    if (index < SonidoCuentaAtras.size()) playAtCamera(world(), SonidoCuentaAtras[index]);
}

// ---- waking the boss after a revive

void ControlNukoIphone::wakeBoss() {
    eng::World& w = world();
    forEachWithRole<BossRole>(w, [](BossRole& boss) { boss.wakeAfterRevive(); });
    for (MeteoritoDiamante* m : w.findAllOfType<MeteoritoDiamante>())
        if (m->IsVisible) m->Started = true;
}

// ---- every frame

void ControlNukoIphone::update() {
    const float dt = world().deltaTime();
    if (Fundido) fade(dt);
    if (!Started) return;

    VelocidadSalto = std::min(VelocidadSalto, VelocidadSaltoMaximo);
    if (ActivarTactil) jetPack(dt);

    if (!grounded) {
        if (ParticulaSuelo) ParticulaSuelo->stop();
        MoverDireccion.y -= Gravedad * dt;
    } else if (ParticulaSuelo && !ParticulaSuelo->isPlaying() && !IsBurbuja) {
        ParticulaSuelo->play();
    }

    const eng::Object& me = object();
    MoverDireccion = me.right() * Velocidad + me.up() * MoverDireccion.y + eng::Vec3{0, 0, MoverDireccion.z};
    // What the move runs into comes back through onControllerHit; whether he stands on
    // something is the ground trigger's business.
    if (eng::CharacterController* cc = controller.get()) cc->move(MoverDireccion * dt);
}

void ControlNukoIphone::fade(float dt) {
    tparam += dt * 1.2f;
    alpha = eng::lerp(1.f, 0.f, eng::clamp01(tparam));
    if (eng::UiImage* img = FundidoNegro.get()) img->color.a = alpha;
    if (tparam < 1) return;
    Fundido = false;
    SaveData save(world());
    if (save.get(SaveKeys::Tutorial) == 0) return;
    if (world().sceneName() != Scenes::NivelReward)
        if (eng::Object* panel = Prefab.get()) panel->setActive(true);
    if (!save.has(SaveKeys::Tutorial2))
        if (eng::Object* root = world().find(ObjectNames::RootPower)) root->sendMessage("ActivarWeapon", {}, true);
}

void ControlNukoIphone::jetPack(float dt) {
    for (const eng::Touch& t : world().system<eng::InputSystem>().touches()) {
        if (!(t.position.x < PantallaDividida)) continue;  // the right half (and the split) is the weapon's
        switch (t.phase) {
            case eng::TouchPhase::Began:
                // A burst begun while falling cancels the fall.
                VelocidadSalto = MoverDireccion.y >= 0 ? MoverDireccion.y : 1;
                break;
            case eng::TouchPhase::Moved:
            case eng::TouchPhase::Stationary:
                if (eng::ParticleEmitter* flame = AnimJetPack1.get())
                    if (!(flame->isPlaying() && flame->emitting) && suitNormal()) {
                        flame->setEmitting(true);
                        flame->play();
                    }
                if (!Volando) {
                    if (ScriptAnimacion) ScriptAnimacion->Volar();
                    Volando = true;
                }
                VelocidadSalto += kEmpuje * dt;
                MoverDireccion.y = VelocidadSalto;
                break;
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Cancelled:
                if (AnimJetPack1) AnimJetPack1->setEmitting(false);
                Volando = false;
                VelocidadSalto *= kFrenoSoltar;
                MoverDireccion.y = VelocidadSalto;
                if (ScriptAnimacion) ScriptAnimacion->Caer();
                break;
        }
    }
}

// ---- ground, bubble, contacts

void ControlNukoIphone::ActivarBurbuja(bool ValorBurbuja) { IsBurbuja = ValorBurbuja; }

void ControlNukoIphone::CambiarGround(bool IsGround) {
    grounded = IsGround;
    if (!IsGround) {
        if (ScriptAnimacion) ScriptAnimacion->Volar();
        return;
    }
    if (ScriptAnimacion) {
        if (IsTormenta) ScriptAnimacion->CaminarArena();
        else ScriptAnimacion->Caminar();
    }
    if (IsBurbuja) {
        if (ScriptAnimacion) ScriptAnimacion->QuietoBurbuja();
        if (ParticulaSuelo) ParticulaSuelo->stop();
    }
    MoverDireccion = object().right() * Velocidad;
}

void ControlNukoIphone::onControllerHit(const eng::ControllerHit& hit) {
    if (!hit.collider) return;
    eng::Object& other = hit.object();
    if (other.compareTag(Tags::Suelo)) {
        // Ground above or below ends the climb; a wall or a step in front does not, so a held
        // jet pack always lifts him over it (a climb reset against walls held him at the foot
        // of every pit wall and step).
        if (std::abs(hit.normal.y) > kNormalSuelo) VelocidadSalto = 0;
    } else if (other.compareTag(Tags::Stardust) || other.compareTag(Tags::ArmaNuko)) {
        hit.collider->isTrigger = true;  // passes through; the pickup's own trigger does the rest
    } else if (other.compareTag(Tags::Pincho)) {
        hit.collider->isTrigger = true;  // one heart per spike: he passes through it afterwards
        hurt();
    } else if (other.compareTag(Tags::ArmaEnemigo)) {
        hurt();
        world().destroy(&other);
    }
}

void ControlNukoIphone::hurt() {
    if (restColors_.empty())
        for (eng::SpriteRenderer* r : {Anim.get(), AnimArma.get()}) restColors_.push_back(r ? r->color : eng::Color::white());
    stopRoutine(&ControlNukoIphone::HitFlash);
    startRoutine(&ControlNukoIphone::HitFlash);
    if (DibujadorCorazones* hearts = ScriptCorazones.get()) hearts->QuitarCorazon(true);
}

eng::Routine ControlNukoIphone::HitFlash() {
    auto tint = [this](bool on) {
        eng::SpriteRenderer* rs[] = {Anim.get(), AnimArma.get()};
        for (std::size_t i = 0; i < 2; ++i)
            if (rs[i]) rs[i]->color = on ? kHitTint : restColors_[i];
    };
    for (int i = 0; i < kHitBlinks; ++i) {
        tint(true);
        co_await eng::Seconds(kHitOn);
        tint(false);
        co_await eng::Seconds(kHitOff);
    }
    restColors_.clear();
}

// ---- helpers

bool ControlNukoIphone::suitNormal() const { return TrajeNuko == Suits::Normal; }

void ControlNukoIphone::showWeapon(bool on) {
    if (eng::Object* arma = ArmaNuko.get())
        if (auto* r = arma->get<eng::Renderer>()) r->setEnabled(on);
}

void ControlNukoIphone::setWeaponTouch(bool on) {
    if (DisparoSelectivoIphone* weapon = ControlDisparo.get()) weapon->ActivarTactil = on;
}

ENG_REGISTER(ControlNukoIphone, ENG_METHOD(ControlNukoIphone, ComenzarCuentaAtras),
             ENG_METHOD(ControlNukoIphone, WaitToStart), ENG_METHOD(ControlNukoIphone, ActivarBurbuja),
             ENG_METHOD(ControlNukoIphone, CambiarGround), ENG_METHOD(ControlNukoIphone, HitFlash));

}  // namespace nuko
