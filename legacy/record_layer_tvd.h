// The record layer of the earlier edition, over the column base file: the
// value columns answer; the members of the lists, texts, open and close
// fail with run-time error 5 until they are built.
#pragma once

class RecordLayer;

namespace legacy {
RecordLayer& Tvd_RecordLayer();
}  // namespace legacy
