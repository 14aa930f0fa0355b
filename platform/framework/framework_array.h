#pragma once
#include <memory>
#include <vector>

// An ordered array of values. Indexes are checked by the caller, as with a plain array.
template <typename T>
class CArray {
public:
    int GetSize() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    int Add(const T &item) { items.push_back(item); return GetSize() - 1; } // index of the new item
    void InsertAt(int index, const T &item) { items.insert(items.begin() + index, item); }
    void RemoveAt(int index) { items.erase(items.begin() + index); }
    void RemoveAll() { items.clear(); }
    const T &GetAt(int index) const { return items[index]; }
    T &operator[](int index) { return items[index]; }
    const T &operator[](int index) const { return items[index]; }

private:
    std::vector<T> items;
};

class CString;
using CStringArray = CArray<CString>;

// An ordered array of objects it owns: added as pointers (or unique_ptr), deleted when removed
// or when the array goes, so a list of records frees itself.
template <typename T>
class CPtrArray {
public:
    int GetSize() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    int Add(T *item) { items.emplace_back(item); return GetSize() - 1; }
    int Add(std::unique_ptr<T> item) { items.push_back(std::move(item)); return GetSize() - 1; }
    void InsertAt(int index, T *item) { items.emplace(items.begin() + index, item); }
    void RemoveAt(int index) { items.erase(items.begin() + index); }  // deletes the object
    void RemoveAll() { items.clear(); }
    T *GetAt(int index) const { return items[index].get(); }
    T *operator[](int index) const { return items[index].get(); }

private:
    std::vector<std::unique_ptr<T>> items;
};
