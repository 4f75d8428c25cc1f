#pragma once
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "core/Single.h"

// Plain records of one type kept for reuse. Records are shared handles so that the pool can
// tell a record it already holds from a different one with equal fields.
template <typename T>
class PoolMgr : public Single<PoolMgr<T>> {
 public:
  using Record = std::shared_ptr<T>;

  std::unordered_map<std::string, std::deque<Record>> allPool;

  void Push(Record obj) {
    if (!obj) return;  // an empty handle would come back out of Get as a record nobody can use
    auto& queue = allPool[Key()];
    if (std::find(queue.begin(), queue.end(), obj) != queue.end()) return;
    queue.push_back(std::move(obj));
  }

  // The oldest returned record, with the fields it had when it came back; else a new one.
  Record Get() {
    auto it = allPool.find(Key());
    if (it == allPool.end() || it->second.empty()) return std::make_shared<T>();
    Record r = std::move(it->second.front());
    it->second.pop_front();
    return r;
  }

 private:
  static const std::string& Key() {
    static const std::string key = typeid(T).name();
    return key;
  }
};
