// Logger over the engine log (which writes the tag in brackets once, bracketed or not).
#include "game/services/logger.h"

#include "engine/core/log.h"

namespace Corvane {

void Logger::Debug(std::string_view message, std::string_view tag) {
    engine::Log::Debug(tag, message);
}
void Logger::Info(std::string_view message, std::string_view tag) {
    engine::Log::Info(tag, message);
}
void Logger::Important(std::string_view message, std::string_view tag) {
    engine::Log::Important(tag, message);
}
void Logger::Warning(std::string_view message, std::string_view tag) {
    engine::Log::Warning(tag, message);
}
void Logger::Error(std::string_view message, std::string_view tag) {
    engine::Log::Error(tag, message);
}

}  // namespace Corvane
