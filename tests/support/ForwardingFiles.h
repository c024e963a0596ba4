#pragma once
// The real file services, each call of which a test may take over with a
// hook; a call without a hook goes to the real services.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileServices.h"

namespace fixture {

class ForwardingFiles : public dustwane::FileServices {
public:
    using ChildEntry = dustwane::ChildEntry;
    using FileStatus = dustwane::FileStatus;
    using ItemAttributes = dustwane::ItemAttributes;

    std::function<std::string()> onHomeFolder;
    std::function<bool(const std::string&, std::vector<ChildEntry>&, int*)> onListChildren;
    std::function<std::optional<ItemAttributes>(const std::string&)> onItemAttributes;
    std::function<std::optional<FileStatus>(const std::string&)> onStatusNoFollow;
    // The walk's steps; the real ones when unset.
    const dustwane::DirectoryAccess* walkSteps = nullptr;

    std::string homeFolder() const override { return onHomeFolder ? onHomeFolder() : real.homeFolder(); }
    bool listChildren(const std::string& folder, std::vector<ChildEntry>& children, int* error) const override {
        return onListChildren ? onListChildren(folder, children, error) : real.listChildren(folder, children, error);
    }
    std::optional<ItemAttributes> itemAttributes(const std::string& path) const override {
        return onItemAttributes ? onItemAttributes(path) : real.itemAttributes(path);
    }
    std::optional<FileStatus> statusNoFollow(const std::string& path) const override {
        return onStatusNoFollow ? onStatusNoFollow(path) : real.statusNoFollow(path);
    }
    const dustwane::DirectoryAccess& directories() const override {
        return walkSteps ? *walkSteps : real.directories();
    }

    const dustwane::PosixFileServices real;
};

}  // namespace fixture
