-- The hosted backend's tables as the desktop client reads and writes them. Keys and owners are
-- text; every other column but updated_at is jsonb, so a value comes back exactly as it was sent. Each row
-- belongs to the account named in its user_id, and row-level security lets a request see and
-- write only the rows of the account its token names (request.jwt.claim.sub, set per
-- transaction by the REST front).

CREATE ROLE authenticated LOGIN NOSUPERUSER NOBYPASSRLS;

-- The record tables' updated_at is the server's own: every insert and update moves it, whoever
-- writes and whatever they send, so a write conditional on the value read sees any write since.
-- It always grows, also for two writes within one clock tick.
CREATE FUNCTION touch_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    NEW.updated_at := greatest(clock_timestamp(), OLD.updated_at + interval '1 microsecond');
  ELSE
    NEW.updated_at := clock_timestamp();
  END IF;
  RETURN NEW;
END
$$;

CREATE TABLE classes (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  name jsonb,
  short jsonb,
  color jsonb,
  days jsonb,
  additional_meetings jsonb,
  start_min jsonb,
  end_min jsonb,
  remind_before jsonb,
  alarm jsonb,
  extra_reminders jsonb,
  credits jsonb,
  room jsonb,
  instructor jsonb,
  notes jsonb,
  term jsonb,
  archived jsonb,
  goal jsonb,
  source_feed jsonb,
  source_uid jsonb,
  source_hash jsonb,
  meeting_url jsonb,
  async_online jsonb,
  checkin_every_days jsonb,
  checkin_time jsonb,
  checkin_anchor jsonb,
  modality jsonb,
  deleted_at jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON classes
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE classes ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON classes
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON classes TO authenticated;

CREATE TABLE tasks (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  class_id jsonb,
  title jsonb,
  due jsonb,
  due_time jsonb,
  reminder jsonb,
  done jsonb,
  kind jsonb,
  notes jsonb,
  subtasks jsonb,
  estimate_minutes jsonb,
  remind_leads jsonb,
  snoozed_until jsonb,
  repeat_rule jsonb,
  repeat_until jsonb,
  recurrence_parent_id jsonb,
  source_feed jsonb,
  source_uid jsonb,
  source_hash jsonb,
  deleted_at jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON tasks
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE tasks ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON tasks
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON tasks TO authenticated;

CREATE TABLE grades (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  class_id jsonb,
  title jsonb,
  score jsonb,
  max jsonb,
  weight jsonb,
  date jsonb,
  kind jsonb,
  deleted_at jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON grades
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE grades ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON grades
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON grades TO authenticated;

CREATE TABLE notes (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  class_id jsonb,
  date jsonb,
  title jsonb,
  body jsonb,
  task_id jsonb,
  deleted_at jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON notes
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE notes ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON notes
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON notes TO authenticated;

CREATE TABLE task_plans (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  task_id jsonb,
  date jsonb,
  priority jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON task_plans
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE task_plans ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON task_plans
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON task_plans TO authenticated;

CREATE TABLE study_sessions (
  id text PRIMARY KEY,
  user_id text NOT NULL,
  task_id jsonb,
  class_id jsonb,
  minutes jsonb,
  completed_at jsonb,
  mode jsonb,
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE TRIGGER touch BEFORE INSERT OR UPDATE ON study_sessions
  FOR EACH ROW EXECUTE FUNCTION touch_updated_at();
ALTER TABLE study_sessions ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON study_sessions
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON study_sessions TO authenticated;

CREATE TABLE profiles (
  user_id text PRIMARY KEY,
  username jsonb,
  avatar_url jsonb,
  theme jsonb,
  accent jsonb,
  style jsonb,
  post_class_nudge jsonb,
  quiet_start jsonb,
  quiet_end jsonb,
  finals_date jsonb,
  grade_scale jsonb,
  term_start jsonb,
  term_end jsonb,
  term_name jsonb,
  term_setup_prompted jsonb,
  import_feeds jsonb,
  custom_scale jsonb,
  quotes jsonb,
  attention_days jsonb,
  pings_read_at jsonb
);
ALTER TABLE profiles ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON profiles
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON profiles TO authenticated;

CREATE TABLE game_state (
  user_id text PRIMARY KEY,
  data jsonb
);
ALTER TABLE game_state ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON game_state
  USING (user_id = current_setting('request.jwt.claim.sub', true))
  WITH CHECK (user_id = current_setting('request.jwt.claim.sub', true));
GRANT SELECT, INSERT, UPDATE, DELETE ON game_state TO authenticated;
