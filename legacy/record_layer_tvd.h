// The record layer of the earlier edition, over the column base file: the
// value, list and text columns answer every person and marriage member; the
// open, create, save and close fail with run-time error 5 until they are
// built.
#pragma once

class RecordLayer;

namespace legacy {
RecordLayer& Tvd_RecordLayer();
}  // namespace legacy
