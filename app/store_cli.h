// `nuko store ...`: look at and edit the save store from the command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/store/save_store.h"

namespace nukoapp {

// Runs one store command; `args` are the words after "store":
//   dump                       the whole store as JSON (sorted keys)
//   get KEY                    the value: a number, the raw string, or a JSON array
//   set KEY VALUE --kind K     K is int, string, bool[], int[] or string[]; arrays as JSON text
//   delete KEY                 removes the key
// Returns the exit status: 0 done, 1 missing key or the store refused, 2 bad command or value.
int runStoreCommand(const std::vector<std::string>& args, eng::SaveStore& store,
                    std::ostream& out, std::ostream& err);

// The same on a store as SaveStore::open left it: a store that could not be opened (exit 1,
// one line, for every command), one that may not be written (set and delete: exit 1) and one
// moved aside as damaged (its line first) are told apart here.
int runStoreCommand(const std::vector<std::string>& args, const eng::SaveStore::OpenResult& opened,
                    std::ostream& out, std::ostream& err);

// The usage text of the store commands (several lines, ends with a newline).
const char* storeCommandUsage();

}  // namespace nukoapp
