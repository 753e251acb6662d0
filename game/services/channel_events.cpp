// The tables of named channels.
#include "game/services/channel_events.h"

#include <map>
#include <memory>

namespace Corvane {

template <typename T>
ChannelEvent<T>& ChannelEvent<T>::Get(std::string_view name) {
    static std::map<std::string, std::unique_ptr<ChannelEvent<T>>, std::less<>> table;
    auto it = table.find(name);
    if (it == table.end())
        it = table.emplace(std::string(name), std::make_unique<ChannelEvent<T>>(std::string(name))).first;
    return *it->second;
}

template class ChannelEvent<bool>;
template class ChannelEvent<std::string>;

}  // namespace Corvane
