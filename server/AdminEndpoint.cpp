// The admin endpoint: cpp-httplib serves, prometheus-cpp keeps and writes the metrics.
#include "relay/AdminEndpoint.h"

#include <httplib.h>
#include <prometheus/counter.h>
#include <prometheus/gauge.h>
#include <prometheus/registry.h>
#include <prometheus/text_serializer.h>

#include <chrono>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/net/RelayWire.h"

namespace cb::relay {
namespace {

using Clock = std::chrono::steady_clock;

// A counter fed from a total that may start again from zero (a restarted worker).
struct CounterFeed {
    // Points into the metric family that made it. Feed sets it on first use, and Set must not run
    // before that.
    prometheus::Counter* counter = nullptr;
    std::uint64_t last = 0;
    // Prometheus counters can only grow, so the step since the last total is added, not the total
    // itself. A total below the last one counts as a fresh start and is added whole: totals 100,
    // 130, then 20 add 100, 30 and 20, leaving the counter at 150.
    void Set(std::uint64_t total) {
        counter->Increment(static_cast<double>(total >= last ? total - last : total));
        last = total;
    }
};

// Makes text fit between tags. Quotes pass unchanged, so the result belongs in element content, as
// in Row, and not inside an attribute value.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Each input character is looked at once, so the ampersands of the entities written
            // here are not escaped a second time.
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

struct AdminEndpoint::Impl {
    httplib::Server http;
    // Runs the blocking HTTP listen call. It is joinable from a successful Start until Stop, which
    // Stop uses to tell whether there is work to do.
    std::thread thread;
    // The port really bound, 0 before Start and negative after a failed bind.
    int port = 0;

    std::mutex mutex;  // guards everything below (the relay's loop writes, the HTTP thread reads)
    // Must stay above the families: members are initialised in declaration order, and each family
    // below registers itself here and is a reference to an object the registry owns.
    prometheus::Registry registry;
    prometheus::Family<prometheus::Gauge>& rooms =
        prometheus::BuildGauge().Name("cellbreak_relay_rooms").Help("Rooms held").Register(registry);
    prometheus::Family<prometheus::Gauge>& members = prometheus::BuildGauge()
                                                         .Name("cellbreak_relay_members")
                                                         .Help("Connections in a room")
                                                         .Register(registry);
    prometheus::Family<prometheus::Gauge>& connections =
        prometheus::BuildGauge().Name("cellbreak_relay_connections").Help("Connections").Register(registry);
    prometheus::Family<prometheus::Gauge>& up = prometheus::BuildGauge()
                                                    .Name("cellbreak_relay_worker_up")
                                                    .Help("1 while the worker runs and is ready")
                                                    .Register(registry);
    prometheus::Family<prometheus::Gauge>& rate = prometheus::BuildGauge()
                                                      .Name("cellbreak_relay_deliveries_per_second")
                                                      .Help("Call deliveries per second, last second")
                                                      .Register(registry);
    // The quantiles arrive already computed in the stats, so they are set as a gauge with a
    // quantile label and not observed through a histogram or summary.
    prometheus::Family<prometheus::Gauge>& forward =
        prometheus::BuildGauge()
            .Name("cellbreak_relay_forward_seconds")
            .Help("Time from a call leaving the socket queue to its deliveries being sent, last second")
            .Register(registry);
    prometheus::Family<prometheus::Counter>& deliveries =
        prometheus::BuildCounter()
            .Name("cellbreak_relay_deliveries_total")
            .Help("Call deliveries, one per receiving member")
            .Register(registry);
    prometheus::Family<prometheus::Counter>& bytes = prometheus::BuildCounter()
                                                         .Name("cellbreak_relay_bytes_total")
                                                         .Help("Message bytes")
                                                         .Register(registry);
    prometheus::Family<prometheus::Counter>& refusals = prometheus::BuildCounter()
                                                            .Name("cellbreak_relay_refusals_total")
                                                            .Help("Refused creates and joins by reason")
                                                            .Register(registry);
    prometheus::Family<prometheus::Counter>& closes =
        prometheus::BuildCounter()
            .Name("cellbreak_relay_disconnects_total")
            .Help("Connections closed for breaking a rule, by reason")
            .Register(registry);
    prometheus::Family<prometheus::Counter>& restarts = prometheus::BuildCounter()
                                                            .Name("cellbreak_relay_worker_restarts_total")
                                                            .Help("Worker restarts after a crash")
                                                            .Register(registry);
    std::map<std::string, CounterFeed> feeds;  // by metric and labels
    // The rate gauge needs the size of the step itself, which CounterFeed does not hand out, so
    // the last delivery total is kept here once more for each worker.
    std::map<std::string, std::uint64_t> lastDeliveries;
    // The default value marks that no update has happened yet; Update then passes 0 seconds.
    Clock::time_point lastUpdate{};
    // Served until the first Update replaces it.
    std::string page = "<p>starting</p>";

    // Finds or makes the feed for one family and label set. The labels are a sorted map, so the
    // same labels give the same key in whatever order they were written, for example the family's
    // address followed by "|direction=in|worker=0". The returned reference stays good when more
    // feeds are added, since a std::map does not move its entries.
    CounterFeed& Feed(prometheus::Family<prometheus::Counter>& family, const prometheus::Labels& labels) {
        std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&family));
        for (const auto& [k, v] : labels) key += "|" + k + "=" + v;
        CounterFeed& f = feeds[key];
        if (!f.counter) f.counter = &family.Add(labels);
        return f;
    }

    // Copies one loop's stats into the metrics. The caller must hold the mutex. A negative
    // restartCount means the loop has no restarts to report, and seconds is the time since the
    // last update, 0 on the first.
    void Record(const std::string& worker, const RelayServerStats& s, bool ready, int restartCount,
                double seconds) {
        const prometheus::Labels w{{"worker", worker}};
        rooms.Add(w).Set(static_cast<double>(s.rooms));
        members.Add(w).Set(static_cast<double>(s.members));
        connections.Add(w).Set(static_cast<double>(s.connections));
        up.Add(w).Set(ready ? 1 : 0);
        std::uint64_t& last = lastDeliveries[worker];
        // Same rule as CounterFeed::Set: a total that went down belongs to a restarted worker and
        // is taken whole. A step from 1000 to 1500 over 2 seconds gives a rate of 250.
        const std::uint64_t delta = s.callsForwarded >= last ? s.callsForwarded - last : s.callsForwarded;
        last = s.callsForwarded;
        // The first update has no earlier time to measure from, so its rate is 0 instead of a
        // division by zero.
        rate.Add(w).Set(seconds > 0 ? static_cast<double>(delta) / seconds : 0);
        // The stats hold microseconds and the metric is in seconds: 250 becomes 0.00025.
        forward.Add({{"worker", worker}, {"quantile", "0.5"}}).Set(s.forwardP50Us / 1e6);
        forward.Add({{"worker", worker}, {"quantile", "0.99"}}).Set(s.forwardP99Us / 1e6);
        Feed(deliveries, w).Set(s.callsForwarded);
        Feed(bytes, {{"worker", worker}, {"direction", "in"}}).Set(s.bytesIn);
        Feed(bytes, {{"worker", worker}, {"direction", "out"}}).Set(s.bytesOut);
        // Index 0 is not exported. The index doubles as the enum value that names the reason, so
        // the array must keep the order of RoomFailure.
        for (std::size_t f = 1; f < s.refusalsByFailure.size(); ++f)
            Feed(refusals, {{"worker", worker}, {"reason", RoomFailureName(static_cast<RoomFailure>(f))}})
                .Set(s.refusalsByFailure[f]);
        // Values 0 to 2 are left out of this metric; from 3 on, the index is the CloseReason whose
        // name becomes the label.
        for (std::size_t r = 3; r < s.kicksByReason.size(); ++r)
            Feed(closes,
                 {{"worker", worker}, {"reason", wire::CloseReasonName(static_cast<wire::CloseReason>(r))}})
                .Set(s.kicksByReason[r]);
        // The front loop passes -1, so no restart series appears for it.
        if (restartCount >= 0) {
            CounterFeed& rf = Feed(restarts, w);
            rf.Set(static_cast<std::uint64_t>(restartCount));
        }
    }

    // Builds one table row. The name is escaped but extra is inserted as it is, so it must be
    // finished markup with exactly four cells (pid, port, state, restarts). With the name and the
    // ten stats cells that makes the 15 columns of the heading in Page.
    static std::string Row(const std::string& name, const RelayServerStats& s, const std::string& extra) {
        std::ostringstream row;
        row << "<tr><td>" << HtmlEscape(name) << "</td>" << extra << "<td>" << s.rooms << "</td><td>"
            << s.members << "</td><td>" << s.connections << "</td><td>" << s.callsForwarded << "</td><td>"
            << s.bytesIn << "</td><td>" << s.bytesOut << "</td><td>" << s.refusals << "</td><td>" << s.kicks
            << "</td><td>" << s.forwardP50Us << "</td><td>" << s.forwardP99Us << "</td></tr>\n";
        return row.str();
    }

    // Builds the whole status page as text. Update calls it once per round, so a request for the
    // page copies a ready string.
    std::string Page(const std::vector<WorkerInfo>& workers, const RelayServerStats& front) const {
        std::ostringstream p;
        p << "<!doctype html><html><head><meta charset=\"utf-8\"><title>cellbreak-relay status</title>"
             "<style>body{font-family:sans-serif}td,th{padding:2px 8px;text-align:right}</style></head><body>"
             "<h1>cellbreak-relay</h1><table><tr><th>loop</th><th>pid</th><th>port</th><th>state</th>"
             "<th>restarts</th><th>rooms</th><th>members</th><th>connections</th><th>deliveries</th>"
             "<th>bytes in</th><th>bytes out</th><th>refusals</th><th>kicks</th><th>p50 us</th>"
             "<th>p99 us</th></tr>\n";
        p << Row(workers.empty() ? "relay" : "front", front, "<td></td><td></td><td>up</td><td></td>");
        // The totals start from the front loop's own numbers and add each worker's: a front with 1
        // room and workers with 4 and 5 show 10.
        std::size_t rooms = front.rooms, members = front.members;
        for (const WorkerInfo& w : workers) {
            const std::string extra = "<td>" + std::to_string(w.pid) + "</td><td>" + std::to_string(w.port) +
                                      "</td><td>" + (w.ready ? "up" : "down") + "</td><td>" +
                                      std::to_string(w.restarts) + "</td>";
            p << Row("worker " + std::to_string(w.index), w.stats, extra);
            rooms += w.stats.rooms;
            members += w.stats.members;
        }
        p << "</table><p>rooms " << rooms << " members " << members << "</p>"
          << "<p><a href=\"/metrics\">metrics</a></p></body></html>\n";
        return p.str();
    }
};

AdminEndpoint::AdminEndpoint() : impl_(std::make_unique<Impl>()) {}

// The thread has to be joined before Impl goes: its handlers use Impl, and destroying a joinable
// std::thread ends the program.
AdminEndpoint::~AdminEndpoint() {
    Stop();
}

// Binds on the calling thread, so a taken port is reported here through error and Port() is right
// as soon as this returns true. Serving then starts on its own thread.
bool AdminEndpoint::Start(const std::string& addressPort, std::string* error) {
    Impl& d = *impl_;
    const std::size_t colon = addressPort.rfind(':');
    const std::string host = colon == std::string::npos ? addressPort : addressPort.substr(0, colon);
    const int port = colon == std::string::npos ? 0 : std::atoi(addressPort.c_str() + colon + 1);
    // The handlers keep a reference to Impl, whose address stays the same because it is held by
    // pointer.
    d.http.Get("/", [&d](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(d.mutex);
        res.set_content(d.page, "text/html; charset=utf-8");
    });
    d.http.Get("/metrics", [&d](const httplib::Request&, httplib::Response& res) {
        // Held through collecting, so a scrape sees all of one Update or none of it. An Update
        // that comes meanwhile waits for the scrape.
        std::lock_guard lock(d.mutex);
        res.set_content(prometheus::TextSerializer().Serialize(d.registry.Collect()),
                        "text/plain; version=0.0.4; charset=utf-8");
    });
    // Both ways end in one value: the bound port, or a number not above 0 on failure.
    d.port = port == 0 ? d.http.bind_to_any_port(host) : (d.http.bind_to_port(host, port) ? port : -1);
    if (d.port <= 0) {
        if (error) *error = "cannot bind the admin endpoint to " + addressPort;
        return false;
    }
    d.thread = std::thread([&d] { d.http.listen_after_bind(); });
    return true;
}

std::uint16_t AdminEndpoint::Port() const {
    return static_cast<std::uint16_t>(impl_->port > 0 ? impl_->port : 0);
}

// May be called more than once: after the join the thread is no longer joinable, so a second call,
// such as the destructor's, returns at once.
void AdminEndpoint::Stop() {
    Impl& d = *impl_;
    if (!d.thread.joinable()) return;
    // Makes listen_after_bind return; without it the join below would wait forever.
    d.http.stop();
    d.thread.join();
}

// Takes one round of stats from the relay's loop. Metrics and page are renewed under one lock, so
// both show the same round.
void AdminEndpoint::Update(const std::vector<WorkerInfo>& workers, const RelayServerStats& front) {
    Impl& d = *impl_;
    std::lock_guard lock(d.mutex);
    const auto now = Clock::now();
    const double seconds =
        d.lastUpdate == Clock::time_point{} ? 0 : std::chrono::duration<double>(now - d.lastUpdate).count();
    d.lastUpdate = now;
    // A relay without workers is labelled "0", while with workers "0" may be a worker's index and
    // the relay's own loop is "front". Its readiness is fixed at true, since it is the loop making
    // this call.
    d.Record(workers.empty() ? "0" : "front", front, true, -1, seconds);
    for (const WorkerInfo& w : workers)
        d.Record(std::to_string(w.index), w.stats, w.ready, w.restarts, seconds);
    d.page = d.Page(workers, front);
}

}  // namespace cb::relay
