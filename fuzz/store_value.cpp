// Fuzzes `nuko store set`'s value parser: the first byte picks the kind, the rest is the value.
// Any value is either written or refused with exit status 2 and one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/store_cli.h"
#include "engine/store/save_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kinds[] = {"int", "string", "bool[]", "int[]", "string[]"};
    static auto opened = eng::SaveStore::open(eng::SaveStore::kMemoryPath);
    if (size == 0) return 0;
    const std::string kind = kinds[data[0] % 5];
    const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ostringstream out, err;
    const int status = nukoapp::runStoreCommand({"set", "K", value, "--kind", kind}, *opened.store, out, err);
    const std::string said = err.str();
    // Refused values say so in one line; written ones say nothing.
    if (status == 2 && (said.empty() || said.find('\n') != said.size() - 1)) std::abort();
    if (status == 0 && !said.empty()) std::abort();
    if (status != 0 && status != 2) std::abort();
    return 0;
}
