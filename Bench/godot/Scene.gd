# The scene of Bench/SceneBench.cpp, node for node: a floor, N unit boxes on a 3-unit grid, one sun, S shadowed
# spot lights of 45 degrees and P point lights of range 15, camera at (0, 40, 80) looking at the origin, field
# of view 45. Arguments: --scene=N,S,P (default 2000,3,32). Prints "GODOT_FRAME_MS N S P <mean ms>" after
# timing 60 frames that follow 30 warm-up frames, then quits.
extends Spatial

const GRID_STEP = 3.0
const SPOT_HEIGHT = 20.0
const SPOT_RANGE = 40.0
const SPOT_ANGLE = 45.0
const POINT_HEIGHT = 3.0
const POINT_RANGE = 15.0
const WARM_UP_FRAMES = 30
const TIMED_FRAMES = 60

var boxes = 2000
var spots = 3
var points = 32
var frame = 0
var started = 0

func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--scene="):
			var parts = arg.substr(8, arg.length() - 8).split(",")
			boxes = int(parts[0])
			spots = int(parts[1])
			points = int(parts[2])
	build()

func add_box(position, size, mesh):
	var box = MeshInstance.new()
	box.mesh = mesh
	box.translation = position
	box.scale = size
	add_child(box)

func build():
	var environment = Environment.new()
	environment.background_mode = Environment.BG_COLOR
	environment.background_color = Color(0.42, 0.63, 0.75)
	environment.ambient_light_color = Color(0, 0, 0)
	environment.ambient_light_energy = 0.0
	var world_environment = WorldEnvironment.new()
	world_environment.environment = environment
	add_child(world_environment)

	var cube = CubeMesh.new()
	cube.size = Vector3(1, 1, 1)
	var side = int(ceil(sqrt(boxes)))
	var half = 0.5 * GRID_STEP * (side - 1)
	add_box(Vector3(0, -0.5, 0), Vector3(2 * half + 20, 1, 2 * half + 20), cube)
	for i in range(boxes):
		add_box(Vector3(GRID_STEP * (i % side) - half, 0.5, GRID_STEP * (i / side) - half), Vector3(1, 1, 1), cube)

	var sun = DirectionalLight.new()
	sun.light_color = Color(0.6, 0.6, 0.55)
	add_child(sun)
	sun.look_at_from_position(Vector3(0, 0, 0), Vector3(-0.4, -1.0, -0.3), Vector3(0, 0, 1))

	for i in range(spots):
		var angle = TAU * i / spots
		var spot = SpotLight.new()
		spot.spot_angle = SPOT_ANGLE
		spot.spot_range = SPOT_RANGE
		spot.light_energy = 0.8
		spot.shadow_enabled = true
		add_child(spot)
		var at = Vector3(20 * cos(angle), SPOT_HEIGHT, 20 * sin(angle))
		spot.look_at_from_position(at, at + Vector3(0, -1, 0), Vector3(0, 0, 1))

	for i in range(points):
		var lamp = OmniLight.new()
		lamp.omni_range = POINT_RANGE
		lamp.light_energy = 0.5
		lamp.translation = Vector3(12.0 * (i % 8) - 42.0, POINT_HEIGHT, 12.0 * (i / 8) - 18.0)
		add_child(lamp)

	var camera = Camera.new()
	camera.fov = 45
	camera.far = 1000
	add_child(camera)
	camera.look_at_from_position(Vector3(0, 40, 80), Vector3(0, 0, 0), Vector3(0, 1, 0))
	camera.current = true

func _process(_delta):
	frame += 1
	if frame == WARM_UP_FRAMES:
		started = OS.get_ticks_usec()
	elif frame == WARM_UP_FRAMES + TIMED_FRAMES:
		var mean_ms = (OS.get_ticks_usec() - started) / 1000.0 / TIMED_FRAMES
		print("GODOT_FRAME_MS %d %d %d %.2f" % [boxes, spots, points, mean_ms])
		get_tree().quit()
