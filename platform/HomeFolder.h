#pragma once
// The signed-in user's home folder, the same for every layer.
#include <string>

namespace dustwane {

// $HOME when it is set and not empty (as the desktop uses it), otherwise the
// password database's entry for this user, read reentrantly so that any
// thread may ask; empty when neither answers.
std::string userHomeFolder();

}  // namespace dustwane
