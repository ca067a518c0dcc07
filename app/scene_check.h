#pragma once
// `nuko check`: holds every scene of the build list to the scene contract.

#include <ostream>
#include <string>

namespace nukoapp {

// Loads each scene of `contentRoot`'s build list in a world of its own and reports, one line
// each with the scene's file: a scene that does not load (every fault the loader found), a
// name or tag that a behaviour of the scene looks up and the scene lacks, a level slot
// outside 0..19, a successor slot above 18, an on-foot level without exactly 50 stardust. Then
// every sound and music definition of the assets folder, read and checked whole: a broken one is
// one line naming its file, the field and the fault, and the scenes that name it.
// Returns 0 when nothing was found, 1 otherwise.
int runSceneCheck(const std::string& contentRoot, std::ostream& out, std::ostream& err);

}  // namespace nukoapp
