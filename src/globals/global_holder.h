#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A global toolkit object: allocated by ConstructGlobals before anything else runs and released
// by DestroyGlobals, so no object is built before the program asks for it.
template <class T>
class Global {
public:
    void Construct() { object_ = std::make_unique<T>(); }
    void Release() { object_.reset(); }
    bool IsConstructed() const { return object_ != nullptr; }

    T& operator*() const { return *Get(); }
    T* operator->() const { return Get(); }

private:
    T* Get() const {
        if (!object_) {
            std::fputs("error: global object used before construction\n", stderr);
            std::abort();
        }
        return object_.get();
    }
    std::unique_ptr<T> object_;
};

// An array of N global objects of one class, indexed from 1.
template <class T, int N>
class GlobalArray {
public:
    void Construct() {
        for (auto& slot : slots_) {
            slot = std::make_unique<T>();
        }
    }
    void Release() {
        for (auto& slot : slots_) {
            slot.reset();
        }
    }
    static constexpr int Size() { return N; }

    T& operator[](int index) const {
        if (index < 1 || index > N || !slots_[index - 1]) {
            std::fprintf(stderr, "error: global array index %d out of range\n", index);
            std::abort();
        }
        return *slots_[index - 1];
    }

private:
    std::array<std::unique_ptr<T>, N> slots_;
};
