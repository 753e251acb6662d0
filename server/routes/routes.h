// Registration of every endpoint, one function per area.
#pragma once

#include "server/context.h"
#include "server/http/router.h"

namespace server {

void AddAuthRoutes(Router& router, Context& ctx);
void AddLevelRoutes(Router& router, Context& ctx);
void AddSaveRoutes(Router& router, Context& ctx);
void AddMessageRoutes(Router& router, Context& ctx);
void AddSocialRoutes(Router& router, Context& ctx);
void AddServiceRoutes(Router& router, Context& ctx);
void AddPageRoutes(Router& router, Context& ctx);

/// Every route of the contract (the game's endpoint index and the desktop services).
inline void AddAllRoutes(Router& router, Context& ctx) {
    AddAuthRoutes(router, ctx);
    AddLevelRoutes(router, ctx);
    AddSaveRoutes(router, ctx);
    AddMessageRoutes(router, ctx);
    AddSocialRoutes(router, ctx);
    AddServiceRoutes(router, ctx);
    AddPageRoutes(router, ctx);
}

}  // namespace server
