#include "ZarvoLibWorld/ISnapshotTaker.h"

namespace ZarvoLib {

namespace {

const ISnapshotTaker* gpSnapshotTaker = nullptr;

} // namespace

const ISnapshotTaker* SetSnapshotTaker(const ISnapshotTaker* taker)
{
    const ISnapshotTaker* replaced = gpSnapshotTaker;
    gpSnapshotTaker = taker;
    return replaced;
}

void TakeSnapshot()
{
    if (gpSnapshotTaker != nullptr)
        gpSnapshotTaker->CreateSnapShot();
}

} // namespace ZarvoLib
