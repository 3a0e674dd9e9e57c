/*
 * Reads a request's headers, parameters and files by name, and maps a method and exact path to its
 * route. Header names compare without regard to case and headers keep their arrival order. Routes
 * keys one map by method and path, so Find is a single lookup while Allowed walks every entry.
 */
#include "site/http.h"

#include <strings.h>

namespace site {

namespace {

// Lengths are compared first, so strncasecmp never reads past the shorter view.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool Request::HasHeader(std::string_view name) const {
    return HeaderCount(name) > 0;
}

std::string Request::Header(std::string_view name, size_t i) const {
    for (const auto& [n, v] : headers) {
        // i counts down on matching names only: with i = 1 the first Host header is skipped and
        // the second is returned.
        if (sameName(n, name) && i-- == 0) return v;
    }
    return {};
}

size_t Request::HeaderCount(std::string_view name) const {
    size_t count = 0;
    for (const auto& h : headers) count += sameName(h.first, name);
    return count;
}

std::string Request::Param(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

FormPart Request::File(const std::string& name) const {
    const auto it = files.find(name);
    return it == files.end() ? FormPart() : it->second;
}

bool Response::HasHeader(std::string_view name) const {
    for (const auto& h : headers) {
        if (sameName(h.first, name)) return true;
    }
    return false;
}

void Routes::add(std::string method, std::string path, Route route) {
    // A second route for the same method and path replaces the first.
    routes_[{std::move(method), std::move(path)}] = std::move(route);
}

const Route* Routes::Find(std::string_view method, std::string_view path) const {
    const std::string m = method == "HEAD" ? "GET" : std::string(method);
    const auto it = routes_.find(std::make_pair(m, std::string(path)));
    return it == routes_.end() ? nullptr : &it->second;
}

std::string Routes::Allowed(std::string_view path) const {
    std::string allowed;
    for (const auto& entry : routes_) {
        if (entry.first.second != path) continue;
        if (!allowed.empty()) allowed += ", ";
        // Methods come in the map's sorted order, so GET and POST on one path give "GET, HEAD,
        // POST".
        allowed += entry.first.first == "GET" ? "GET, HEAD" : entry.first.first;
    }
    return allowed;
}

}  // namespace site
