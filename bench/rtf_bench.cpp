// Plain text of notes, as the index rebuild and the exports take it for
// every person of a base: a person text with an RTF note of about 600 bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/rtf_text.h"
#include "platform/rtf.h"

namespace {

std::vector<std::string> PersonTexts(int count) {
  std::vector<std::string> texts;
  texts.reserve(count);
  for (int i = 0; i < count; ++i) {
    rtf::Document d;
    d.paragraphs.clear();
    for (int p = 0; p < 6; ++p) {
      rtf::Paragraph paragraph;
      paragraph.alignment = p == 0 ? rtf::Alignment::Center : rtf::Alignment::Left;
      paragraph.runs.push_back({"Note " + std::to_string(i) + " : ", {true, false, false}});
      paragraph.runs.push_back({"né à Saint-Étienne, meunier {moulin} #" + std::to_string(p) +
                                    " de la paroisse, témoin au mariage",
                                {}});
      d.paragraphs.push_back(paragraph);
    }
    texts.push_back("|Dupont ¶Jean $Lyon\r\nOCCU 1850 \\Meunier\r\n" + rtf::Write(d) + "\r\n");
  }
  return texts;
}

void BM_ConvertirRtfTexte(benchmark::State& state) {
  const std::vector<std::string> texts = PersonTexts(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (const std::string& t : texts) bytes += t.size();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(Convertir_RtfTexte(t));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ConvertirRtfTexte)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NoteReadAndWrittenBack(benchmark::State& state) {
  const std::vector<std::string> texts = PersonTexts(static_cast<int>(state.range(0)));
  std::vector<std::string> notes;
  for (const std::string& t : texts) notes.push_back(t.substr(t.find("{\\rtf1")));
  for (auto _ : state)
    for (const std::string& n : notes) benchmark::DoNotOptimize(rtf::Write(rtf::Load(n)));
}
BENCHMARK(BM_NoteReadAndWrittenBack)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A note read one character at a time through the scratch editor, as the
// HTML pages of a site take each note: attributes and paragraph alignment.
void BM_NoteCharacterByCharacter(benchmark::State& state) {
  rtf::Document d;
  d.paragraphs.clear();
  for (int p = 0; p < state.range(0) / 50; ++p)
    d.paragraphs.push_back({{{"Une ligne de note", {true, false, false}},
                             {" de cinquante caractères, à lire !!", {}}},
                            rtf::Alignment::Left});
  rtf::Editor e;
  e.SetContent(d);
  const long length = static_cast<long>(e.Text().size());
  for (auto _ : state) {
    int bold = 0;
    for (long i = 0; i < length; ++i) {
      e.SetSelStart(i);
      e.SetSelLength(1);
      bold += e.SelBold() + (e.SelAlignment() == rtf::Alignment::Left);
      benchmark::DoNotOptimize(e.SelText());
    }
    benchmark::DoNotOptimize(bold);
  }
  state.SetComplexityN(length);
}
BENCHMARK(BM_NoteCharacterByCharacter)->Arg(2000)->Arg(20000)->Complexity();

}  // namespace
