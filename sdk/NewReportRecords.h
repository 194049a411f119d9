#pragma once
// Every new-form analytics record (see NewReportRecord.h for their shape).
#include "sdk/NewReportPlayRecords.h"
#include "sdk/NewReportSessionRecords.h"
