#pragma once

// The timed offers' types: the saved record's data manager.
void RegisterOfferTypes();
