// New rows merged into rows already in order, in one pass: the same places
// that putting each arrival in turn after every row that does not go after
// it would give, without moving the rows below for each one. The arrivals
// are sorted stably (equals keep the order they came in) and each goes
// after every present row it does not go before, so among equals the rows
// already there come first, then the arrivals in their order.
#pragma once

#include <algorithm>
#include <vector>

template <typename Row, typename Arrival> struct MergedArrivals {
    // The rows and the arrivals in their new order.
    std::vector<Row> rows;
    // The arrivals in the order they now stand, and for each how many of
    // the rows already there go before it (never falling).
    std::vector<Arrival> arrivals;
    std::vector<int> places;
};

// `goesBefore(a, b)`: the arrival `a` goes before `b`, an arrival or a row;
// `rows` are in that order. `rowOf(arrival)` is the row an arrival makes.
// An arrival may carry more than its row (what it is ordered by, read once).
template <typename Row, typename Arrival, typename GoesBefore, typename RowOf>
MergedArrivals<Row, Arrival> MergeArrivals(const std::vector<Row>& rows, std::vector<Arrival> arrivals,
                                           GoesBefore goesBefore, RowOf rowOf)
{
    MergedArrivals<Row, Arrival> merged;
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [&](const Arrival& a, const Arrival& b) { return goesBefore(a, b); });
    merged.rows.reserve(rows.size() + arrivals.size());
    merged.places.reserve(arrivals.size());
    // Each arrival's place is searched for from the last one's, so that a
    // few arrivals in a long list take a few searches, and a long burst
    // into a short list one pass.
    auto from = rows.begin();
    for (const Arrival& arrival : arrivals) {
        const auto place =
            std::partition_point(from, rows.end(), [&](const Row& row) { return !goesBefore(arrival, row); });
        merged.rows.insert(merged.rows.end(), from, place);
        merged.rows.push_back(rowOf(arrival));
        merged.places.push_back(int(place - rows.begin()));
        from = place;
    }
    merged.rows.insert(merged.rows.end(), from, rows.end());
    merged.arrivals = std::move(arrivals);
    return merged;
}
