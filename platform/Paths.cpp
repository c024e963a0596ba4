#include "Paths.h"

#include <algorithm>
#include <vector>

namespace dustwane::paths {

namespace {

// Splits at "/" into non-empty components.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        std::size_t start = i;
        while (i < path.size() && path[i] != '/') ++i;
        if (i > start) parts.push_back(path.substr(start, i - start));
    }
    return parts;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The extension of one name: after its last dot, unless that dot comes first.
std::string_view extensionOfName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

}  // namespace

std::string standardize(std::string_view path) {
    if (path.empty()) return {};
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> kept;
    for (std::string_view part : components(path)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
            } else if (!absolute) {
                kept.push_back(part);  // a relative path may climb above its start
            }                          // above "/" there is only "/"
            continue;
        }
        kept.push_back(part);
    }
    std::string result;
    result.reserve(path.size());
    if (absolute) result.push_back('/');
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result.push_back('/');
        result.append(kept[i]);
    }
    if (result.empty()) result = ".";
    return result;
}

std::string lastComponent(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '/') --end;
    if (end == 0) return path.empty() ? std::string() : std::string("/");  // the root names itself
    std::size_t start = path.rfind('/', end - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    return std::string(path.substr(start, end - start));
}

std::string extension(std::string_view path) { return std::string(extensionOfName(lastComponent(path))); }

bool hasExtension(std::string_view name, std::string_view lowercaseExtension) {
    if (name.size() < lowercaseExtension.size() + 2) return false;
    const std::string_view tail = name.substr(name.size() - lowercaseExtension.size());
    if (name[name.size() - lowercaseExtension.size() - 1] != '.') return false;
    return std::equal(tail.begin(), tail.end(), lowercaseExtension.begin(),
                      [](char a, char b) { return asciiLower(a) == b; });
}

std::string withoutExtension(std::string_view name) {
    const std::string_view extension = extensionOfName(name);
    if (extension.empty() && (name.empty() || name.back() != '.')) return std::string(name);
    return std::string(name.substr(0, name.size() - extension.size() - 1));
}

std::string parent(std::string_view path) {
    const std::string standard = standardize(path);
    if (standard == "/" || standard.empty()) return standard;
    if (lastComponent(standard) == "..") return standard + "/..";
    const std::size_t slash = standard.rfind('/');
    if (slash == std::string::npos) {
        return standard == "." ? std::string("..") : std::string(".");
    }
    if (slash == 0) return "/";
    return standard.substr(0, slash);
}

bool isAtOrUnder(std::string_view path, std::string_view folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string standardizeFolder(std::string_view path) { return path.empty() ? std::string(".") : standardize(path); }

std::string append(std::string_view folder, std::string_view component) {
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    std::size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '/') --end;
    std::string result;
    if (end == 0 && !folder.empty()) {
        result = "/";  // the root folder
        result.append(component);
        return result;
    }
    if (folder.empty()) return std::string(component);
    result.reserve(end + 1 + component.size());
    result.append(folder.substr(0, end));
    if (!component.empty()) {
        result.push_back('/');
        result.append(component);
    }
    return result;
}

std::string rebased(std::string_view path, std::string_view from, std::string_view to) {
    std::string standard = standardize(path);
    if (from.empty() || from == "/" || from == to) return standard;
    if (standard == from) return std::string(to);
    if (standard.starts_with(from) && standard.size() > from.size() && standard[from.size()] == '/')
        return std::string(to) + standard.substr(from.size());
    return standard;
}

}  // namespace dustwane::paths
