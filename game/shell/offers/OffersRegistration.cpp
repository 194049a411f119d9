/*
 * Registers the model that TimerControl::OnInit later fetches from the pool.
 */
#include "game/shell/offers/OffersRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/shell/offers/TimerData.h"

void RegisterOfferTypes() { GameFrame::RegisterModel<TimerDataManager>(); }
