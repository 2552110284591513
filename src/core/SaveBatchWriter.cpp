/*
 * Replaces the files one after another on the worker's thread and keeps an outcome for each.
 */
#include "core/SaveBatchWriter.h"

namespace tessera {

void SaveBatchWriter::DoWork() {
    for (const File& file : files_) {
        outcomes_.push_back({file.saveId, FileWriter::Replace(file.path, file.text)});
    }
    Stop();
}

std::vector<SaveBatchWriter::Outcome> SaveBatchWriter::TakeOutcomes() {
    // Outcomes are added in file order, so their count is the index of the first file not reached:
    // 2 outcomes for 5 files leave 2 to 4.
    for (std::size_t i = outcomes_.size(); i < files_.size(); ++i) {
        outcomes_.push_back({files_[i].saveId, FileWriteResult{.failure = ErrorMessage()}});
    }
    files_.clear();
    return std::move(outcomes_);
}

}  // namespace tessera
