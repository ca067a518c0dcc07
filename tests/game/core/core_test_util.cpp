/*
 * Registers the test ship with the engine, once for all tests.
 */
#include "tests/game/core/core_test_util.h"

namespace nuko::core_test {

ENG_REGISTER(NaveDePrueba);

}  // namespace nuko::core_test
