#pragma once

#include <memory>
#include <thread>
#include <vector>

namespace testsupport
{
// A processor takes tens of milliseconds to destroy, nearly all of it waiting for
// its convolutions' loader threads to stop. A test that makes many instances
// hands them here and they are destroyed together, in parallel, when it ends.
template <typename T>
class Graveyard
{
public:
    Graveyard() = default;
    Graveyard (const Graveyard&) = delete;
    Graveyard& operator= (const Graveyard&) = delete;

    ~Graveyard()
    {
        std::vector<std::thread> undertakers;
        for (auto& item : items)
            undertakers.emplace_back ([victim = std::move (item)]() mutable { victim.reset(); });
        for (auto& t : undertakers)
            t.join();
    }

    T& keep (std::unique_ptr<T> item)
    {
        items.push_back (std::move (item));
        return *items.back();
    }

private:
    std::vector<std::unique_ptr<T>> items;
};
} // namespace testsupport
