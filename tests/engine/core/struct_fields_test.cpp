// A plain struct that lists its fields reads and writes as an object of them, inside a
// component's fields, in a list and inside another such struct.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace {

// Passes JSON text through the registry into a component that holds a struct, and a list of that
// struct, with another struct nested inside, then checks the members or writes them back out.
// Values the text leaves out come from the member initialisers, so the expected numbers in the
// tests are the ones set here.
struct Punto {
    eng::Vec2 donde{1, 2};
    float peso = 0.5f;
    ENG_FIELDS(Punto, donde, peso)
};

struct Paso {
    int espera = 3;
    std::string nombre = "uno";
    Punto punto;
    ENG_FIELDS(Paso, espera, nombre, punto)
};

class Pasos : public eng::Component {
public:
    std::vector<Paso> pasos;
    Paso solo;
    ENG_FIELDS(Pasos, pasos, solo)
};

}  // namespace

// Enters the class under the name that the tests look up with find("Pasos").
ENG_REGISTER(Pasos);

namespace {

using eng::Json;

void read(const char* text, Pasos& p) { eng::Registry::instance().find("Pasos")->readFields(Json::parse(text), p); }

TEST(StructFields, MissingKeysKeepTheirDefaultsAtEveryDepth) {
    Pasos p;
    // The first element gives nothing and the second gives only part of its nested struct, so
    // defaults are tested for a whole struct and for a single key within one.
    read(R"({"pasos": [{}, {"espera": 7, "punto": {"peso": 2}}], "solo": {"nombre": "dos"}})", p);
    ASSERT_EQ(p.pasos.size(), 2u);
    EXPECT_EQ(p.pasos[0].espera, 3);
    EXPECT_EQ(p.pasos[0].nombre, "uno");
    EXPECT_EQ(p.pasos[0].punto.donde, (eng::Vec2{1, 2}));
    EXPECT_EQ(p.pasos[1].espera, 7);
    EXPECT_FLOAT_EQ(p.pasos[1].punto.peso, 2);
    EXPECT_EQ(p.pasos[1].punto.donde, (eng::Vec2{1, 2})) << "a struct's missing key inside a given one";
    EXPECT_EQ(p.solo.nombre, "dos");
    EXPECT_EQ(p.solo.espera, 3);
}

TEST(StructFields, WriteThenReadGivesTheSameValues) {
    Pasos p;
    read(R"({"pasos": [{"espera": 9, "nombre": "x", "punto": {"donde": [4, 5], "peso": 1}}]})", p);
    const Json written = eng::Registry::instance().find("Pasos")->writeFields(p);
    EXPECT_EQ(written["pasos"][0]["nombre"], "x");
    EXPECT_EQ(written["solo"]["espera"], 3) << "every field is written, defaults too";
    Pasos again;
    eng::Registry::instance().find("Pasos")->readFields(written, again);
    ASSERT_EQ(again.pasos.size(), 1u);
    EXPECT_EQ(again.pasos[0].espera, 9);
    EXPECT_EQ(again.pasos[0].punto.donde, (eng::Vec2{4, 5}));
    // Comparing the complete output also covers values not checked one by one, such as those of
    // `solo`.
    EXPECT_EQ(eng::Registry::instance().find("Pasos")->writeFields(again), written);
}

TEST(StructFields, AnythingButAnObjectIsATypeError) {
    // A number and an array each stand where a struct belongs, then a string where a number
    // belongs inside one. The array is refused although a vector such as `donde` does read from
    // one.
    for (const char* bad : {R"({"solo": 3})", R"({"pasos": [[1, 2]]})", R"({"solo": {"espera": "late"}})"}) {
        SCOPED_TRACE(bad);
        Pasos p;
        EXPECT_THROW(read(bad, p), Json::type_error);
    }
}

}  // namespace
