// The record layer of the earlier edition, over the column base file: the
// value, list and text columns answer every person and marriage member, and
// legacy/base_tvd.h opens, creates, saves and closes the base.
#pragma once

class RecordLayer;

namespace legacy {
RecordLayer& Tvd_RecordLayer();
}  // namespace legacy
