#pragma once
#include <string>

namespace dustwane {

// Access to a folder the user chose. Platforms without sandboxing grant it
// without doing anything; stop is called only after a start that answered true.
class ScopedAccess {
public:
    virtual ~ScopedAccess() = default;
    virtual bool startAccessing(const std::string& folder) = 0;
    virtual void stopAccessing(const std::string& folder) = 0;
};

class UnrestrictedAccess final : public ScopedAccess {
public:
    bool startAccessing(const std::string&) override { return true; }
    void stopAccessing(const std::string&) override {}
};

}  // namespace dustwane
