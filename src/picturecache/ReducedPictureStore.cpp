#include "picturecache/ReducedPictureStore.h"

#include "collection/CollectionFile.h"
#include "picturecache/PictureCacheLog.h"
#include "picturecache/PictureDecoder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QWaitCondition>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How long the store, when it goes, waits for the background work to stop after the picture it
// is on.
constexpr int kStopWaitMs = 3000;
// A file of ours in the folder that is no collection's file (a temporary one a killed run left)
// is removed once it is this old.
constexpr qint64 kStaleSeconds = 3600;
const QString kSuffix = QStringLiteral(".pictures");

// The calling thread runs only when no other thread of the system wants its core, and reads the
// disk only when nobody else does: the frames on screen and the decoders they wait for come first.
void runAtIdlePriority() {
    sched_param param{};
    param.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) != 0)
        qCDebug(lcPictures) << "reduced pictures: no idle scheduling for the build";
    constexpr int kWhoThread = 1;       // IOPRIO_WHO_PROCESS: a thread id, 0 the caller
    constexpr int kIdleClass = 3 << 13; // IOPRIO_CLASS_IDLE << IOPRIO_CLASS_SHIFT
    if (::syscall(SYS_ioprio_set, kWhoThread, 0, kIdleClass) != 0)
        qCDebug(lcPictures) << "reduced pictures: no idle disk priority for the build";
}

QByteArray catalogueHash(const QString& catalogue) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    CollectionFile file(catalogue);
    if (file.openForReading())
        hash.addData(&file);
    return hash.result();
}

QString fileFor(const QString& folder, const QString& collection) {
    const QString absolute = QFileInfo(collection).absoluteFilePath();
    return folder +
           QString::fromLatin1(
               QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           kSuffix;
}

// Keeps the most recently used files (their time is set when they are used) and the one just
// written; removes what a killed run left.
void pruneFolder(const QString& folder, const QString& keep) {
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    int kept = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& file : files) {
        if (file.fileName().endsWith(kSuffix)) {
            if (file.absoluteFilePath() == QFileInfo(keep).absoluteFilePath() ||
                ++kept < ReducedPictureStore::kKeptFiles)
                continue;
        } else if (file.lastModified().secsTo(now) < kStaleSeconds) {
            continue;
        }
        if (!QFile::remove(file.absoluteFilePath()))
            qCDebug(lcPictures) << "reduced pictures: cannot remove" << file.absoluteFilePath();
    }
}

} // namespace

struct ReducedPictureStore::Job {
    ReducedPictureRequest request;
    QString folder;
    quint64 generation = 0;
    std::atomic<bool> cancelled{false};
    QMutex lock;
    QWaitCondition ended;
    bool running = true;
    // Where results go; null once the store has gone or opened another collection.
    ReducedPictureStore* store = nullptr;

    // Hands `call` the store on its thread, unless the store has gone (a call still queued when it
    // goes is dropped with it).
    template <typename F> void post(F call) {
        const QMutexLocker locker(&lock);
        if (store)
            QMetaObject::invokeMethod(
                store, [to = store, call = std::move(call)] { call(to); }, Qt::QueuedConnection);
    }
};

QString ReducedPictureStore::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/lettrino/reduced-pictures/");
}

ReducedPictureStore::ReducedPictureStore(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ReducedPictureStore"));
}

ReducedPictureStore::~ReducedPictureStore() {
    if (!fJob)
        return;
    fJob->cancelled = true;
    QMutexLocker locker(&fJob->lock);
    fJob->store = nullptr;
    // The build stops after the picture it is on; one that reads a slow file longer is left to
    // finish alone, so that no picture file can keep the program from ending.
    const QDeadlineTimer deadline(kStopWaitMs);
    while (fJob->running) {
        if (!fJob->ended.wait(&fJob->lock, deadline))
            break;
    }
}

void ReducedPictureStore::open(const ReducedPictureRequest& request) {
    if (fJob) {
        fJob->cancelled = true;
        const QMutexLocker locker(&fJob->lock);
        fJob->store = nullptr;
    }
    fFile.reset();
    fChecked.clear();
    fSettled = false;
    fAskedSize = request.askedSize;
    fStamp = request.stamp ? request.stamp : pictureStampOf;
    auto job = std::make_shared<Job>();
    job->request = request;
    job->folder = folder();
    job->generation = ++fGeneration;
    job->store = this;
    fJob = job;
    try {
        std::thread(run, job).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcPictures) << "reduced pictures not kept: no thread for them:" << error.what();
        job->running = false;
        fSettled = true;
    }
}

void ReducedPictureStore::useFile(quint64 generation, std::shared_ptr<const ReducedPictureFile> file) {
    if (generation != fGeneration || !file)
        return;
    fFile = std::move(file);
    fChecked.assign(std::size_t(fFile->count()), Checked::Not);
    Q_EMIT fileInUse();
}

void ReducedPictureStore::jobEnded(quint64 generation, bool built, qint64 buildNs) {
    if (generation != fGeneration)
        return;
    fSettled = true;
    Q_EMIT settled(built, buildNs);
}

bool ReducedPictureStore::holds(const QString& path, QSize size) const {
    if (!fFile || size != fAskedSize)
        return false;
    const std::optional<int> index = fFile->indexOf(path);
    return index && fChecked[std::size_t(*index)] != Checked::Wrong;
}

std::optional<PictureCache::Lookup> ReducedPictureStore::find(const QString& path, QSize size) {
    if (!fFile || size != fAskedSize)
        return std::nullopt;
    const std::optional<int> index = fFile->indexOf(path);
    if (!index)
        return std::nullopt;
    Checked& checked = fChecked[std::size_t(*index)];
    if (checked == Checked::Wrong)
        return std::nullopt;
    // The picture file as it was when the entry was made (looked at once), the pixels whole.
    std::optional<PictureCache::Lookup> found =
        readEntry(*fFile, *index, path, checked == Checked::Not ? fStamp : nullptr);
    checked = found ? Checked::Right : Checked::Wrong;
    return found;
}

PictureCache::Kept::Reading ReducedPictureStore::reading(const QString& path, QSize size) const {
    if (!fFile || size != fAskedSize)
        return {};
    const std::optional<int> index = fFile->indexOf(path);
    if (!index || fChecked[std::size_t(*index)] == Checked::Wrong)
        return {};
    // The file in use now, whatever is in use when the reading runs; the stamp looked at there
    // unless it was here.
    return [file = fFile, index = *index, path,
            stamp = fChecked[std::size_t(*index)] == Checked::Not ? fStamp : nullptr] {
        return readEntry(*file, index, path, stamp);
    };
}

std::optional<PictureCache::Lookup>
ReducedPictureStore::readEntry(const ReducedPictureFile& file, int index, const QString& path,
                               const std::function<PictureStamp(const QString&)>& stamp) {
    ReducedPictureFile::Entry entry;
    if (!stamp || file.stampAt(index) == stamp(path))
        entry = file.entryAt(index);
    else
        entry.damaged = true;
    if (entry.damaged) {
        qCDebug(lcPictures) << "reduced picture of" << path << "out of date or damaged: decoded again";
        return std::nullopt;
    }
    if (entry.image.isNull())
        return PictureCache::Lookup{PictureCache::State::Failed, {}};
    return PictureCache::Lookup{PictureCache::State::Ready, std::move(entry.image)};
}

void ReducedPictureStore::run(std::shared_ptr<Job> job) {
    const auto end = [&job](bool built, qint64 buildNs) {
        job->post([generation = job->generation, built, buildNs](ReducedPictureStore* store) {
            store->jobEnded(generation, built, buildNs);
        });
        const QMutexLocker locker(&job->lock);
        job->running = false;
        job->ended.wakeAll();
    };
    const ReducedPictureRequest& request = job->request;
    const ReducedPictureKey key{catalogueHash(request.catalogue), request.askedSize};
    const QString path = fileFor(job->folder, request.collection);
    QString whyNot;
    std::shared_ptr<const ReducedPictureFile> old = ReducedPictureFile::open(path, key, &whyNot);
    if (!whyNot.isEmpty())
        qCInfo(lcPictures) << "reduced pictures" << path << "ignored:" << whyNot;
    if (old) {
        // Used from now on; its time tells the folder's pruning that it is wanted.
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
        job->post([generation = job->generation, old](ReducedPictureStore* store) {
            store->useFile(generation, old);
        });
    }

    // The rest only where nothing else wants the machine.
    runAtIdlePriority();
    const int count = std::max(request.count, 0);
    std::vector<QString> pictures(static_cast<std::size_t>(count));
    std::vector<PictureStamp> stamps(static_cast<std::size_t>(count));
    QSet<QString> seen;
    const QSize keptSize = reducedKeptSize(request.askedSize, count, kMaxFileBytes);
    bool upToDate = old && old->keptSize() == keptSize;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        if (job->cancelled)
            return end(false, 0);
        QString picture = request.pictureFile ? request.pictureFile(i) : QString();
        if (picture.isEmpty() || seen.contains(picture))
            continue;
        seen.insert(picture);
        stamps[std::size_t(i)] = request.stamp ? request.stamp(picture) : pictureStampOf(picture);
        if (upToDate) {
            // A picture the bound left out is not looked for.
            if (const std::optional<int> index = old->indexOf(picture)) {
                upToDate = old->stampAt(*index) == stamps[std::size_t(i)];
                ++found;
            }
        }
        pictures[std::size_t(i)] = std::move(picture);
    }
    if (upToDate && found == old->count() && found + old->leftOut() == seen.size())
        return end(false, 0);

    QElapsedTimer took;
    took.start();
    ReducedPictureWriter writer(path, key, keptSize, kMaxFileBytes);
    if (!writer.isOk()) {
        qCWarning(lcPictures) << "reduced pictures not kept:" << writer.errorString();
        return end(false, 0);
    }
    std::mutex writing;
    std::atomic<int> next{0};
    const bool reuse = old && old->keptSize() == keptSize;
    const auto work = [&] {
        runAtIdlePriority();
        for (int i = next++; i < count && !job->cancelled; i = next++) {
            const QString& picture = pictures[std::size_t(i)];
            if (picture.isEmpty())
                continue;
            const PictureStamp& stamp = stamps[std::size_t(i)];
            QImage image;
            bool made = false;
            if (reuse) {
                // An entry still right is copied rather than decoded again.
                if (const std::optional<int> index = old->indexOf(picture)) {
                    ReducedPictureFile::Entry entry = old->entryAt(*index);
                    if (!entry.damaged && entry.stamp == stamp) {
                        image = std::move(entry.image);
                        made = true;
                    }
                }
            }
            if (!made)
                image = keptForm(request.decode ? request.decode(picture, keptSize)
                                                : decodePicture(picture, keptSize),
                                 keptSize);
            const std::lock_guard<std::mutex> locker(writing);
            writer.add(picture, stamp, image);
        }
    };
    // As many as there are cores, up to a few: at idle priority they take only what is left over.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (job->cancelled)
        return end(false, 0);
    if (!writer.commit()) {
        qCWarning(lcPictures) << "reduced pictures not kept:" << writer.errorString();
        return end(false, 0);
    }
    const qint64 buildNs = took.nsecsElapsed();
    std::shared_ptr<const ReducedPictureFile> built = ReducedPictureFile::open(path, key, &whyNot);
    if (!built)
        qCWarning(lcPictures) << "reduced pictures just written cannot be read:" << whyNot;
    else
        job->post([generation = job->generation, built](ReducedPictureStore* store) {
            store->useFile(generation, built);
        });
    pruneFolder(job->folder, path);
    end(bool(built), buildNs);
}
