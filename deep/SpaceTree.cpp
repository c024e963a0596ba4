/*
 * Answers questions about a finished SpaceTree. A folder's path is rebuilt by climbing parent
 * links to its root; a path is resolved by starting from the first root it begins with and
 * matching each component against a folder's linked children. find builds on findDeepest and
 * compares path lengths to tell an exact hit from an ancestor. total and heldBytes sum over the
 * roots and the stored records.
 */
#include "SpaceTree.h"

#include <algorithm>

#include "ByteSums.h"

namespace dustwane {

// Names are gathered from the folder up to its root, then joined root first; a slash is added only
// when the path so far does not end in one, so root "/" with child "usr" gives "/usr".
std::string SpaceTree::pathOf(std::uint32_t index) const {
    std::vector<std::string_view> parts;
    for (std::uint32_t at = index; at != SpaceFolder::none; at = folders_[at].parent)
        parts.push_back(name(folders_[at]));
    std::string path;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!path.empty() && path.back() != '/') path += '/';
        path += *part;
    }
    return path;
}

std::uint32_t SpaceTree::find(std::string_view path) const {
    const std::uint32_t deepest = findDeepest(path);
    if (deepest == SpaceFolder::none) return deepest;
    // Exact when the found folder's path is as long as the one asked for.
    std::string_view wanted = path;
    while (wanted.size() > 1 && wanted.back() == '/') wanted.remove_suffix(1);
    // Example: for "/home/a/" the wanted length is 7 ("/home/a"); if findDeepest stopped at
    // "/home" (5 characters), there is no exact folder and none is returned.
    return pathOf(deepest).size() == wanted.size() ? deepest : SpaceFolder::none;
}

std::uint32_t SpaceTree::findDeepest(std::string_view path) const {
    for (const std::uint32_t root : roots_) {
        const std::string_view rootPath = name(folders_[root]);
        if (path.substr(0, rootPath.size()) != rootPath) continue;
        std::string_view rest = path.substr(rootPath.size());
        // A root matches only at a component boundary: root "/home" takes "/home" and "/home/x"
        // but not "/homer", while root "/" takes any path beginning with a slash.
        if (!rest.empty() && rest.front() != '/' && rootPath != "/") continue;
        std::uint32_t at = root;
        // Repeated slashes are skipped; children are searched one by one along their sibling
        // links, and the descent stops at the first component no child has, returning the last
        // folder matched.
        while (at != SpaceFolder::none && !rest.empty()) {
            while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
            if (rest.empty()) break;
            const std::string_view part = rest.substr(0, rest.find('/'));
            rest.remove_prefix(part.size());
            std::uint32_t child = folders_[at].firstChild;
            while (child != SpaceFolder::none && name(folders_[child]) != part) child = folders_[child].nextSibling;
            if (child == SpaceFolder::none) break;
            at = child;
        }
        // The first matching root answers, even when a later root would match deeper.
        return at;
    }
    return SpaceFolder::none;
}

SpaceFigures SpaceTree::total() const {
    SpaceFigures sum;
    for (const std::uint32_t root : roots_) {
        sum.disk = saturatingAdd(sum.disk, folders_[root].total.disk);
        sum.apparent = saturatingAdd(sum.apparent, folders_[root].total.apparent);
    }
    return sum;
}

std::size_t SpaceTree::heldBytes() const {
    // Records and files are counted by their size, the names and roots by their capacity; the
    // deques' own block overhead is not included.
    return folders_.size() * sizeof(SpaceFolder) + files_.size() * sizeof(SpaceFile) + names_.capacity() +
           roots_.capacity() * sizeof(std::uint32_t);
}

}  // namespace dustwane
