#pragma once
// The run script's demo data: the numbering and its fleet plan, status codes,
// and an address directory of cars and talkgroups with one dynamic regrouping.

#include "jet/database.h"

namespace travdesk::demo {

// Fills a new, empty console database.
void SeedDemoData(trv::jet::database& db);

}  // namespace travdesk::demo
