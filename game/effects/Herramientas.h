#pragma once
// Aids for building and trying out scenes; they are not part of the game's look.

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace nuko {

// While the pointer (the mouse, or the first finger) holds an object it went down on, the
// object follows it, at its own depth.
class ArrastrarObjeto : public eng::Component {
public:
    void update() override;
    ENG_NO_FIELDS(ArrastrarObjeto)

private:
    bool arrastrando_ = false;
};

// A wavy line to try lines with: when it starts it gets a line renderer (in its own space) 0.2
// wide, yellow at its start shading to red at its end, of 20 points, which every frame lie at
// (0.5 i, sin(time + i)).
class PruebaLineRender : public eng::Component {
public:
    static constexpr int kPuntos = 20;
    static constexpr float kAncho = 0.2f;

    void start() override;
    void update() override;
    ENG_NO_FIELDS(PruebaLineRender)
};

// A keyboard rig for trying a character: D and A turn ObjetoRotacion about z by 9 degrees a
// second either way; on the ground, the fire action pushes its rigid body up by VelocidadSalto
// and sets its climb to 8 units a second; gravity 20; it moves by its character controller,
// whose contact below tells `grounded`.
class RotarDireccion : public eng::Component {
public:
    eng::ObjectRef ObjetoRotacion;
    float VelocidadSalto = 8;
    bool grounded = false;
    eng::Vec3 moveDirection{};

    static constexpr float kGiro = 30 * 0.3f;  // degrees a second
    static constexpr float kSubida = 8;
    static constexpr float kGravedad = 20;

    void update() override;

    ENG_FIELDS(RotarDireccion, ObjetoRotacion, VelocidadSalto, grounded, moveDirection)
};

// A waypoint marker for laying out paths: the waypoint icon at its object and a line to the
// next waypoint (Siguiente), green, or red while Seleccionado.
class DibujadorWaypoints : public eng::Renderer {
public:
    eng::ObjectRef Siguiente;
    bool Seleccionado = false;

    static constexpr const char* kIcono = "waypoint";
    static constexpr float kTamano = 0.8f;  // the icon, world units across
    static constexpr float kLinea = 0.08f;
    static constexpr eng::Color kVerde{0.30f, 0.86f, 0.42f, 1}, kRojo{1, 0.31f, 0.33f, 1};

    eng::Rect2 worldBounds() const override;
    void draw(eng::DrawContext& dc) override;

    ENG_FIELDS(DibujadorWaypoints, Siguiente, Seleccionado, sortingOrder)
};

}  // namespace nuko
