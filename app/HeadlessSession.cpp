/*
 * Wires a complete run in the order its parts depend on each other: platform, engine, trace, app
 * context, then the script runner that drives them. launch() starts the app on that wiring, and
 * launchAndRun() adds the script and turns the outcome into an exit status.
 */
#include "app/HeadlessSession.h"

#include "framework/DeviceClass.h"

HeadlessSession::HeadlessSession(const SessionOptions& options)
    : m_platform(options.assetDir), m_surface(options.surface) {
    resetDeviceClassForNewRun();
    m_platform.setHost(options.host);
    m_engine = std::make_unique<engine::Engine>(m_platform, options.seed);
    m_trace = std::make_unique<engine::TraceRecorder>(m_engine->director(), options.trace);
    m_engine->setObserver(m_trace.get());
    m_hostLog = std::make_unique<engine::HostLogLink>(options.host, m_engine->log());
    m_app.makeContext(*m_engine, options.settings).setRecord(options.record);
    if (options.trace != nullptr) {
        m_out = options.trace;
    } else {
        // A stream without a buffer discards what is written to it, so the runner has a valid
        // stream even when no trace is wanted.
        m_null = std::make_unique<std::ostream>(nullptr);
        m_out = m_null.get();
    }
    m_runner = std::make_unique<engine::headless::ScriptRunner>(*m_engine, m_app, *m_out);
    m_runner->setStateExtra(&HeadlessSession::writeGlobals);
}

HeadlessSession::~HeadlessSession() {
    // The scenes go before the recorder they report to.
    m_runner.reset();
    m_hostLog.reset();
    // Detached before the engine goes, so the engine no longer points at the recorder while it is
    // torn down.
    m_engine->setObserver(nullptr);
    m_engine.reset();
}

bool HeadlessSession::launch() {
    (void)m_app.getSurfaceAttributes();
    // Has to precede the launch, which picks the design size from the surface size.
    m_engine->director().setFrameSize(m_surface);
    return m_app.applicationDidFinishLaunching();
}

int HeadlessSession::launchAndRun(const std::vector<engine::headless::ScriptCommand>& commands, std::ostream& errors) {
    if (!launch()) {
        errors << "tindlebrook: the game could not start: the main menu could not be built\n";
        return 1;
    }
    return m_runner->run(commands);
}

void HeadlessSession::writeGlobals(std::ostream& out) {
    out << "Iphone4_Check=" << Iphone4_Check << '\n'
        << "Iphone5_Check=" << Iphone5_Check << '\n'
        << "iphone_Y=" << iphone_Y << '\n';
}
