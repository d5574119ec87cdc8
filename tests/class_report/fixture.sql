-- The class of the report's test, seen on Wednesday 2026-12-16 (UTC): this week is 12-14 to 12-20,
-- the week before 12-07 to 12-13. Run as each pupil in turn with its rows (psql -v rows=aiko or
-- rows=ken); every row's pupil is the role that sends it. class_report_test.sh works out the
-- figures that each row gives.
-- An answer fills the columns of the problem, an event none of them, as the game writes them.
INSERT INTO morupo.entries (record_id, row_id, at, at_ms, kind, operation, first, second, expected,
                            typed, "right", answer_ms, in_phrase, age, level, shown)
SELECT md5(:'rows')::uuid, n, t, (extract(epoch FROM t) * 1000)::bigint, kind, op, a, b,
       CASE op WHEN '＋' THEN a + b WHEN '－' THEN a - b WHEN '×' THEN a * b ELSE a / b END,
       typed, ok, CASE WHEN kind = 'answer' THEN 2000 END,
       CASE WHEN kind = 'answer' THEN phrase END, 1, 1, CASE WHEN kind = 'answer' THEN true END
FROM (VALUES
  -- aiko, the week before: a phrase, then an answer while the pet lies dead, and one after it hatched
  ('aiko', 1, timestamptz '2026-12-08 17:00:00+00', 'start', NULL, NULL, NULL, NULL, NULL, true),
  ('aiko', 2, '2026-12-08 17:00:04+00', 'answer', '－', 9, 4, '5', true, true),
  ('aiko', 3, '2026-12-08 17:00:10+00', 'answer', '－', 9, 4, '6', false, true),
  ('aiko', 4, '2026-12-08 17:00:40+00', 'phrase_end', NULL, NULL, NULL, NULL, NULL, false),
  ('aiko', 5, '2026-12-08 17:01:00+00', 'death', NULL, NULL, NULL, NULL, NULL, false),
  ('aiko', 6, '2026-12-08 17:01:30+00', 'answer', '×', 7, 8, '50', false, true),
  ('aiko', 7, '2026-12-08 17:02:00+00', 'rebirth', NULL, NULL, NULL, NULL, NULL, false),
  ('aiko', 8, '2026-12-08 17:02:30+00', 'answer', '－', 9, 4, '5', true, true),
  -- aiko, across Sunday midnight: a drink each side
  ('aiko', 9, '2026-12-13 23:59:50+00', 'drink', NULL, NULL, NULL, NULL, NULL, false),
  ('aiko', 10, '2026-12-14 00:00:10+00', 'drink', NULL, NULL, NULL, NULL, NULL, false),
  -- aiko, this week: a phrase with a blank Enter, then an answer after a pause of five minutes
  ('aiko', 11, '2026-12-14 09:00:00+00', 'start', NULL, NULL, NULL, NULL, NULL, true),
  ('aiko', 12, '2026-12-14 09:00:03+00', 'answer', '×', 7, 8, '56', true, true),
  ('aiko', 13, '2026-12-14 09:00:06+00', 'answer', '×', 7, 8, '54', false, true),
  ('aiko', 14, '2026-12-14 09:00:09+00', 'answer', '×', 7, 8, '55', false, true),
  ('aiko', 15, '2026-12-14 09:00:12+00', 'answer', '＋', 2, 3, '5', true, true),
  ('aiko', 16, '2026-12-14 09:00:15+00', 'answer', '＋', 2, 3, ' ', false, true),
  ('aiko', 17, '2026-12-14 09:00:30+00', 'phrase_end', NULL, NULL, NULL, NULL, NULL, false),
  ('aiko', 18, '2026-12-14 09:05:30+00', 'answer', '×', 7, 8, '56', true, true),
  -- the other pupil: a death long before the two weeks, hatched again only in the week before
  ('ken', 1, '2026-11-20 10:00:00+00', 'start', NULL, NULL, NULL, NULL, NULL, true),
  ('ken', 2, '2026-11-20 10:00:05+00', 'answer', '×', 6, 7, '42', true, true),
  ('ken', 3, '2026-11-20 10:00:20+00', 'death', NULL, NULL, NULL, NULL, NULL, true),
  ('ken', 4, '2026-12-09 10:00:00+00', 'answer', '×', 6, 7, '41', false, true),
  ('ken', 5, '2026-12-09 10:00:10+00', 'rebirth', NULL, NULL, NULL, NULL, NULL, false),
  ('ken', 6, '2026-12-09 10:00:20+00', 'start', NULL, NULL, NULL, NULL, NULL, true),
  ('ken', 7, '2026-12-09 10:00:25+00', 'answer', '×', 6, 7, '41', false, true),
  ('ken', 8, '2026-12-09 10:00:30+00', 'answer', '×', 6, 7, '40', false, true),
  ('ken', 9, '2026-12-09 10:00:35+00', 'answer', '×', 6, 7, '42', true, true),
  ('ken', 10, '2026-12-09 10:00:40+00', 'answer', '×', 7, 8, '54', false, true),
  ('ken', 11, '2026-12-09 10:00:45+00', 'answer', '×', 7, 8, '57', false, true),
  ('ken', 12, '2026-12-09 10:00:50+00', 'phrase_end', NULL, NULL, NULL, NULL, NULL, false)
) v(who, n, t, kind, op, a, b, typed, ok, phrase)
WHERE who = :'rows';
