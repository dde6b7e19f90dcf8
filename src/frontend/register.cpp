#include "frontend/frontend_state.h"
#include "frontend/register.h"

#include "frontend/app_identifier.h"
#include "frontend/aspect_ratio_camera_fitter.h"
#include "frontend/chosen_look.h"
#include "frontend/config_controller.h"
#include "frontend/formation_controller.h"
#include "frontend/formation_diagram.h"
#include "frontend/free_coin_controller.h"
#include "frontend/league_controller.h"
#include "frontend/league_properties.h"
#include "frontend/menu_controller.h"
#include "frontend/money_controller.h"
#include "frontend/page_actions.h"
#include "frontend/pulse_animator.h"
#include "frontend/settings_controller.h"
#include "frontend/shop_controller.h"
#include "frontend/shop_item_properties.h"
#include "frontend/shop_manager.h"
#include "frontend/team_names.h"
#include "frontend/tournament_manager.h"
#include "platform/core/inspect.h"
#include "platform/core/registry.h"

namespace Drovane {

void registerFrontendComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector) {
    registry.add<AspectRatioCameraFitter>("AspectRatioCameraFitter");
    registry.add<APPidentifier>("APPidentifier");
    registry.add<HeartBeatAnimationEffect>("HeartBeatAnimationEffect");
    registry.add<ScaleAnimator>("ScaleAnimator");
    // leagues, shop and coins
    registry.add<LeagueController>("LeagueController");
    registry.add<LeagueProperties>("LeagueProperties");
    registry.add<ShopManager>("ShopManager");
    registry.add<ShopController>("ShopController");
    registry.add<FormationController>("FormationController");
    registry.add<ShopItemProperties>("ShopItemProperties");
    registry.add<MoneyController>("MoneyController");
    registry.add<FreeCoinController>("FreeCoinController");
    registry.add<ShortHint>("ShortHint");
    registry.add<FormationDiagram>("FormationDiagram");
    registry.add<TeamNames>("TeamNames");
    registry.add<SettingsController>("SettingsController");
    registry.add<MenuController>("MenuController");
    registry.add<ConfigController>("ConfigController");
    registry.add<ChosenLook>("ChosenLook");
    registry.add<TournamentManager>("TournamentManager");
    inspector.add("TournamentManager.torunamentLevel", &frontendState().torunamentLevel);
}

}  // namespace Drovane
